# The end-to-end tones test records from the PulseAudio null sink
# (scripts/test-audio.sh) and runs alone, like the sound player's test: on a
# loaded machine the real-time sound path misses its deadlines.
miravel_test_properties(qt_tones_test PROPERTIES LABELS audio RESOURCE_LOCK audio_sink
    RUN_SERIAL ON)
