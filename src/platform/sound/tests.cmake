# Settings of the sound tests beyond those every platform test gets.
# The end-to-end test plays into and records from the PulseAudio null sink
# (scripts/test-audio.sh), with the voice packs of this build; it holds the
# sink alone, so no other sound test plays into its recording.
set_tests_properties(qt_sound_player_test PROPERTIES LABELS audio RESOURCE_LOCK audio_sink)
add_dependencies(qt_sound_player_test voice_packs)
