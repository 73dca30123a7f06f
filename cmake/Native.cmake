# Native build: the headless toolkit backend and the test suites.
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

include(cmake/Cairo.cmake)
include(cmake/Posix.cmake)
file(GLOB_RECURSE ORVELLE_HEADLESS_SOURCES CONFIGURE_DEPENDS src/toolkit/headless/*.cpp)
add_library(orvelle_headless STATIC ${ORVELLE_HEADLESS_SOURCES})
target_link_libraries(orvelle_headless PUBLIC orvelle_core orvelle_cairo orvelle_posix Threads::Threads)

enable_testing()
file(GLOB_RECURSE ORVELLE_TEST_SOURCES CONFIGURE_DEPENDS tests/*_test.cpp tests/support/*.cpp)
add_executable(orvelle_tests ${ORVELLE_TEST_SOURCES})
target_include_directories(orvelle_tests PRIVATE tests)
target_link_libraries(orvelle_tests PRIVATE orvelle_headless GTest::gtest GTest::gtest_main)
target_compile_definitions(orvelle_tests PRIVATE
  ORVELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ORVELLE_TEST_BINARY="$<TARGET_FILE:orvelle_tests>")
include(GoogleTest)
gtest_discover_tests(orvelle_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")

if(ORVELLE_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB ORVELLE_BENCH_SOURCES CONFIGURE_DEPENDS bench/native/*.cpp)
  if(ORVELLE_BENCH_SOURCES)
    # The harness drives the whole program, as the tests do.
    add_executable(orvelle_bench ${ORVELLE_BENCH_SOURCES} tests/support/Harness.cpp)
    target_include_directories(orvelle_bench PRIVATE tests)
    target_link_libraries(orvelle_bench PRIVATE orvelle_headless benchmark::benchmark GTest::gtest)
    target_compile_definitions(orvelle_bench PRIVATE ORVELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endif()
