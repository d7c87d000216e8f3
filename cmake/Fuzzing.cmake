# libFuzzer builds (the `fuzz` preset, clang only): every library gets the
# fuzzer's coverage instrumentation with AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz programs link libFuzzer's main.
if(NOT GAMEHOST_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "GAMEHOST_FUZZ needs clang (libFuzzer): use the fuzz preset")
endif()
if(NOT GAMEHOST_SANITIZE STREQUAL "")
  message(FATAL_ERROR "GAMEHOST_FUZZ brings its own sanitizers; leave GAMEHOST_SANITIZE empty")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# A libFuzzer program; its seed corpus lives in tests/fuzz/<name>/.
#   gamehost_fuzzer(NAME SOURCES sources... LIBS libs...)
function(gamehost_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
