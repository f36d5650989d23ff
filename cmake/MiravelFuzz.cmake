# The fuzz targets (fuzz/), built with clang and libFuzzer as a project of
# their own beside the main build, and run for MIRAVEL_FUZZ_SECONDS each as
# tests labelled "fuzz". New inputs they find stay in <build>/fuzz-corpus,
# a crashing input goes to <build>/fuzz-artifacts.
option(MIRAVEL_FUZZ "Build the fuzz targets with clang and run them as tests" ON)
set(MIRAVEL_FUZZ_SECONDS 60 CACHE STRING "How long each fuzz test runs, in seconds")
if(NOT MIRAVEL_FUZZ)
    return()
endif()

find_program(MIRAVEL_CLANGXX NAMES clang++ clang++-14 REQUIRED)
include(ExternalProject)
set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
set(fuzz_targets ini_document_fuzz resource_library_fuzz)
set(fuzz_programs)
foreach(target ${fuzz_targets})
    list(APPEND fuzz_programs ${fuzz_dir}/${target})
endforeach()
set(fuzz_args -DCMAKE_CXX_COMPILER=${MIRAVEL_CLANGXX})
if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
ExternalProject_Add(fuzz_targets
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS ${fuzz_args}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${fuzz_programs}
    INSTALL_COMMAND "")

# The pack target starts from a small pack made by the program's own writer.
add_executable(make_pack_seed ${PROJECT_SOURCE_DIR}/fuzz/make_pack_seed.cpp)
target_link_libraries(make_pack_seed PRIVATE platform_core)
set(pack_seed ${CMAKE_BINARY_DIR}/fuzz-seeds/pack/small.pack)
add_custom_command(OUTPUT ${pack_seed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fuzz-seeds/pack
    COMMAND make_pack_seed ${pack_seed}
    DEPENDS make_pack_seed
    COMMENT "Making the seed pack of the fuzz target"
    VERBATIM)
add_custom_target(fuzz_seeds ALL DEPENDS ${pack_seed})

set(seeds_ini_document_fuzz ${PROJECT_SOURCE_DIR}/fuzz/seeds/ini)
set(seeds_resource_library_fuzz ${CMAKE_BINARY_DIR}/fuzz-seeds/pack)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz-artifacts)
foreach(target ${fuzz_targets})
    set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${target})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${target}
        COMMAND ${fuzz_dir}/${target} -max_total_time=${MIRAVEL_FUZZ_SECONDS} -timeout=20
                -rss_limit_mb=2560 -max_len=65536 -print_final_stats=1
                -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-artifacts/${target}-
                ${corpus} ${seeds_${target}})
    math(EXPR timeout "${MIRAVEL_FUZZ_SECONDS} * 3 + 120")
    set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT ${timeout}
        ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endforeach()
