# libFuzzer programs (tests/fuzz), built by the asan preset beside the tests:
# the libraries a fuzz program reads input with get the fuzzer's coverage
# instrumentation, so one sanitized build serves the suite and the fuzzing.
# Only those: instrumenting the whole tree cost about a third more compile
# time in every other file, for coverage no fuzz program looks at.
if(NOT GAMEHOST_FUZZERS)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GAMEHOST_FUZZERS needs clang (libFuzzer)")
endif()
if(NOT GAMEHOST_SANITIZE STREQUAL "address")
  message(FATAL_ERROR "GAMEHOST_FUZZERS goes with GAMEHOST_SANITIZE=address (the asan preset)")
endif()
# A libFuzzer program; its seed corpus lives in tests/fuzz/<name>/.
#   gamehost_fuzzer(NAME SOURCES sources... LIBS libs... FUZZES libs...)
# FUZZES names the libraries whose code reads the fuzzed input: they get the
# coverage instrumentation that guides the fuzzer.
function(gamehost_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;FUZZES" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  foreach(library IN LISTS F_FUZZES)
    get_target_property(instrumented ${library} GAMEHOST_FUZZ_COVERAGE)
    if(NOT instrumented)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
      set_target_properties(${library} PROPERTIES GAMEHOST_FUZZ_COVERAGE ON)
    endif()
  endforeach()
endfunction()
