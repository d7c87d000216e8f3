# Every library comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(Boost 1.74 REQUIRED)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
if(GAMEHOST_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Adds a GoogleTest executable registered with ctest. The label "threaded"
# marks the tests the tsan preset runs (GAMEHOST_THREADED_TESTS_ONLY); there
# the others are left out of the build and of ctest. The target
# registered_tests builds every executable ctest runs, and only those.
#   gamehost_test(NAME sources... LIBS libs... [LABELS labels...] [SHARDS n] [TIMEOUT s])
# Each test case is its own ctest test, unless GAMEHOST_TEST_SHARDS is on:
# then the executable runs as SHARDS processes (default 1), each taking its
# share of the cases through GoogleTest's sharding variables. A sanitizer
# build pays about a second to start each process, which per case cost more
# than the cases themselves.
function(gamehost_test name)
  cmake_parse_arguments(T "" "SHARDS;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  # Each test process keeps its stored files in a data folder of its own.
  list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/PrivateDataFolder.cpp)
  if(GAMEHOST_TESTS_SYNTAX_ONLY)
    # Each compile checks the syntax and leaves an empty object, so a build
    # does it once; nothing links them.
    add_library(${name} OBJECT ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES
      CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/compile-syntax-only)
    return()
  endif()
  if(GAMEHOST_THREADED_TESTS_ONLY AND NOT "threaded" IN_LIST T_LABELS)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT TARGET registered_tests)
    add_custom_target(registered_tests)
  endif()
  add_dependencies(registered_tests ${name})
  if(NOT GAMEHOST_TEST_SHARDS)
    # Seconds a test case may take (TIMEOUT: for cases that play long scripts).
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 120)
    endif()
    set(properties TIMEOUT ${T_TIMEOUT})
    if(T_LABELS)
      list(APPEND properties LABELS "${T_LABELS}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    return()
  endif()
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(test "${name}/${index}")
    add_test(NAME ${test} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test} PROPERTIES TIMEOUT 1200
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
    if(T_LABELS)
      set_tests_properties(${test} PROPERTIES LABELS "${T_LABELS}")
    endif()
  endforeach()
endfunction()
