# The fuzz targets (fuzz/, a clang project of its own) built inside this tree
# and their tests run with this tree's: every seed and kept crash input
# replayed, and a short burst of MIRAVEL_FUZZ_SECONDS per target. The long
# run has a tree of its own (the fuzz preset, ./test.sh --deep).
option(MIRAVEL_FUZZ "Build the fuzz targets with clang and run them as tests" ON)
set(MIRAVEL_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz test of this tree runs, in seconds")
if(NOT MIRAVEL_FUZZ OR NOT MIRAVEL_TESTS)
    return()
endif()

find_program(MIRAVEL_CLANGXX NAMES clang++ clang++-14 REQUIRED)
include(ExternalProject)
set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
set(fuzz_args -DCMAKE_CXX_COMPILER=${MIRAVEL_CLANGXX} -DCMAKE_BUILD_TYPE=
    -DMIRAVEL_FUZZ_SECONDS=${MIRAVEL_FUZZ_SECONDS})
if(MIRAVEL_CCACHE)
    list(APPEND fuzz_args -DCMAKE_CXX_COMPILER_LAUNCHER=${MIRAVEL_CCACHE})
endif()
ExternalProject_Add(fuzz_targets
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS ${fuzz_args}
    INSTALL_COMMAND "")
# The inner build (itself incremental) runs again only when a file it may
# compile has changed: its own, or one of the platform layer it takes sources from.
file(GLOB_RECURSE fuzz_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/CMakeLists.txt ${PROJECT_SOURCE_DIR}/src/platform/*.h
    ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
ExternalProject_Add_StepDependencies(fuzz_targets build ${fuzz_inputs})

# ctest in this tree runs the fuzz project's own tests.
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${fuzz_dir}/CTestTestfile.cmake)
