# Common settings for every target of the project: warnings are errors everywhere.
function(tarq_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
    # GCC 12 reports overlapping copies inside std::string's own operator+ at -O3 (a known
    # false positive of that release); with -Werror it would stop every optimised build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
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
    # One variable per property: a list in one ENVIRONMENT value does not survive discovery.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                   ENVIRONMENT_MODIFICATION "TARQ_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
endfunction()

# A Google Benchmark executable; benchmarks are run by hand, never by CTest.
function(tarq_benchmark name)
    add_executable(${name} ${ARGN})
    tarq_target_defaults(${name})
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()

# A libFuzzer target (clang only, TARQ_BUILD_FUZZERS). It links the project's libraries,
# which that build compiles with the fuzzer's coverage instrumentation and the sanitizers.
function(tarq_fuzzer name)
    add_executable(${name} ${ARGN})
    tarq_target_defaults(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# A library made of every .cpp file in the calling folder (not below it), with its
# dependencies named PUBLIC (its headers include theirs) or PRIVATE (only its sources do):
#   tarq_folder_library(tarq_lookup PUBLIC tarq_catalogue)
# Until the folder has sources it is an interface library, so dependants can already name it.
function(tarq_folder_library name)
    cmake_parse_arguments(PARSE_ARGV 1 deps "" "" "PUBLIC;PRIVATE")
    if(deps_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tarq_folder_library(${name}): name each dependency PUBLIC or "
            "PRIVATE, not: ${deps_UNPARSED_ARGUMENTS}")
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        tarq_library(${name} ${sources})
        target_link_libraries(${name} PUBLIC ${deps_PUBLIC} PRIVATE ${deps_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${deps_PUBLIC})
    endif()
endfunction()

# The tests of one folder: every *_test.cpp file in the calling folder, as one executable.
function(tarq_folder_tests name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp)
    if(sources)
        tarq_test(${name} ${sources} ${support})
        target_link_libraries(${name} PRIVATE ${ARGN})
    endif()
endfunction()
