# Common settings for every target of the project: warnings are errors everywhere.
function(tarq_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A static library of the project, with its sources listed by the caller.
function(tarq_library name)
    add_library(${name} STATIC ${ARGN})
    tarq_target_defaults(${name})
endfunction()

# A GoogleTest executable registered test by test with CTest.
function(tarq_test name)
    add_executable(${name} ${ARGN})
    tarq_target_defaults(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARQ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# A Google Benchmark executable; benchmarks are run by hand, never by CTest.
function(tarq_benchmark name)
    add_executable(${name} ${ARGN})
    tarq_target_defaults(${name})
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()

# A libFuzzer target (clang only, TARQ_BUILD_FUZZERS).
function(tarq_fuzzer name)
    add_executable(${name} ${ARGN})
    tarq_target_defaults(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
