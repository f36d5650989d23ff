# Settings of the sound tests beyond those every platform test gets.
# The end-to-end test plays into and records from the PulseAudio null sink
# (scripts/test-audio.sh), with the voice packs of this build; it holds the
# sink alone, so no other sound test plays into its recording, and runs alone:
# on a loaded machine the real-time sound path misses its deadlines.
miravel_test_properties(qt_sound_player_test PROPERTIES LABELS audio RESOURCE_LOCK audio_sink
    RUN_SERIAL ON)
add_dependencies(qt_sound_player_test voice_packs)

# The module the program loads at its first sound, as the build tree holds it.
miravel_add_test(NAME audio_module_test SOURCES sound/audio_module_test.cpp LIBS platform_core)
target_compile_definitions(audio_module_test PRIVATE
    MIRAVEL_AUDIO_MODULE="$<TARGET_FILE:miravel_audio>")
add_dependencies(audio_module_test miravel_audio)
