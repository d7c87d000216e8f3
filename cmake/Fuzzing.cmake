# libFuzzer programs (tests/fuzz), built by the asan preset beside the tests:
# with GAMEHOST_FUZZERS every library also gets the fuzzer's coverage
# instrumentation, so one sanitized build serves the suite and the fuzzing.
if(NOT GAMEHOST_FUZZERS)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GAMEHOST_FUZZERS needs clang (libFuzzer)")
endif()
if(NOT GAMEHOST_SANITIZE STREQUAL "address")
  message(FATAL_ERROR "GAMEHOST_FUZZERS goes with GAMEHOST_SANITIZE=address (the asan preset)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)

# A libFuzzer program; its seed corpus lives in tests/fuzz/<name>/.
#   gamehost_fuzzer(NAME SOURCES sources... LIBS libs...)
function(gamehost_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
