# The leak check of a learner's short session (bench/session_bench --quick:
# the real program's windows, each opened, an animation, both tests with
# their sounds), run by scripts/session-check.sh. In a sanitized tree it runs
# under LeakSanitizer as the test "session_leak_check"; in a plain tree (the
# valgrind preset, ./test.sh --deep) under valgrind's memcheck as
# "valgrind_session". A definite leak or an invalid access fails either.
option(MIRAVEL_VALGRIND "Run a short session of a plain build under valgrind as a test" OFF)
if(NOT MIRAVEL_BENCH OR NOT MIRAVEL_TESTS)
    return()
endif()
set(session_check ${PROJECT_SOURCE_DIR}/scripts/session-check.sh)

if(MIRAVEL_SANITIZE)
    add_test(NAME session_leak_check COMMAND ${session_check} $<TARGET_FILE:session_bench>)
    # A minute, mostly waiting on the session's own timers: started first, it
    # runs beside the others instead of after them.
    set_tests_properties(session_leak_check PROPERTIES TIMEOUT 600 COST 60
        ENVIRONMENT "${MIRAVEL_SANITIZER_ENVIRONMENT}")
endif()

if(MIRAVEL_VALGRIND)
    if(MIRAVEL_SANITIZE)
        message(FATAL_ERROR "valgrind cannot run a sanitized build: use the valgrind preset")
    endif()
    find_program(MIRAVEL_VALGRIND_PROGRAM valgrind REQUIRED)
    add_test(NAME valgrind_session
        COMMAND ${session_check} $<TARGET_FILE:session_bench> ${MIRAVEL_VALGRIND_PROGRAM})
    set_tests_properties(valgrind_session PROPERTIES LABELS valgrind TIMEOUT 1200 RUN_SERIAL ON)
endif()
