# The leak check: a learner's short session (bench/session_bench --quick: the
# real program's windows, each opened, an animation, both tests with their
# sounds) run under valgrind's memcheck as the test "valgrind_session"; a
# definite leak or an invalid access fails it. Valgrind cannot run a program
# built with AddressSanitizer, so a sanitized build makes a plain copy of the
# session beside itself (<build>/plain) for this test alone.
option(MIRAVEL_VALGRIND "Run a short session of the program under valgrind as a test" ON)
if(NOT MIRAVEL_VALGRIND)
    return()
endif()
find_program(MIRAVEL_VALGRIND_PROGRAM valgrind REQUIRED)

if(MIRAVEL_SANITIZE)
    include(ExternalProject)
    set(plain_dir ${CMAKE_BINARY_DIR}/plain)
    set(session_program ${plain_dir}/bin/session_bench)
    set(plain_args -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRAVEL_SANITIZE=OFF -DMIRAVEL_FUZZ=OFF
        -DMIRAVEL_VALGRIND=OFF)
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        list(APPEND plain_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    ExternalProject_Add(plain_session
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${plain_dir}
        CMAKE_ARGS ${plain_args}
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${plain_dir} --target session_bench
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${session_program}
        INSTALL_COMMAND "")
else()
    set(session_program $<TARGET_FILE:session_bench>)
endif()

add_test(NAME valgrind_session
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/valgrind-session.sh ${MIRAVEL_VALGRIND_PROGRAM}
            ${session_program})
set_tests_properties(valgrind_session PROPERTIES LABELS valgrind TIMEOUT 1200 RUN_SERIAL ON)
