# miravel_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS ...] [TIMEOUT s] [PLAIN])
# Adds a Qt Test executable and registers it with CTest. Widget tests run on
# the offscreen platform so they need no display. Every test links Qt
# Widgets and starts from the window libraries' precompiled Qt headers. PLAIN
# builds it without sanitizers, for the tests of the generators, which link
# their plain libraries. In a tree without tests (MIRAVEL_TESTS off) the executable is
# still defined, so that what a CMakeLists sets on it holds, but it is left
# out of the build and of CTest.
function(miravel_add_test)
    cmake_parse_arguments(T "PLAIN" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(MIRAVEL_TESTS)
        add_executable(${T_NAME} ${T_SOURCES})
    else()
        add_executable(${T_NAME} EXCLUDE_FROM_ALL ${T_SOURCES})
    endif()
    # A test is one source: batching it would only hide its own file name.
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE MIRAVEL_TEST_PACKS_DIR="${MIRAVEL_PACKS_DIR}"
        MIRAVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(T_PLAIN)
        miravel_plain(${T_NAME})
    else()
        target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets)
        miravel_widgets_pch(${T_NAME})
    endif()
    if(NOT MIRAVEL_TESTS)
        return()
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${MIRAVEL_SANITIZER_ENVIRONMENT}"
        LABELS "${T_LABELS}")
endfunction()

# What every test and checked program of a sanitized tree runs with: leaks
# fail (with the suppressions of the system libraries' own), and so does
# undefined behaviour.
set(MIRAVEL_SANITIZER_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/.ci/lsan.supp:print_suppressions=0;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")


# miravel_test_properties(test PROPERTIES ...): set_tests_properties for a
# test of miravel_add_test, a no-op in a tree without tests.
function(miravel_test_properties test)
    if(MIRAVEL_TESTS)
        set_tests_properties(${test} ${ARGN})
    endif()
endfunction()
