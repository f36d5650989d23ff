#The end - to - end tones test records from the PulseAudio null sink
#(scripts / test - audio.sh) and holds it alone, like the sound player's test.
set_tests_properties(qt_tones_test PROPERTIES LABELS audio RESOURCE_LOCK audio_sink)
