if(GAMEHOST_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang's vptr check exports the executable's symbols, so JavaScriptCore
    # releases its own shared_ptr control blocks through our instrumented
    # copy of libstdc++'s code, which then finds no type it knows there.
    add_compile_options(-fno-sanitize=vptr)
    add_link_options(-fno-sanitize=vptr)
  endif()
elseif(GAMEHOST_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  # Asio's headers use atomic_thread_fence, which GCC warns about under TSan.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-tsan)
  endif()
  add_link_options(-fsanitize=thread)
elseif(NOT GAMEHOST_SANITIZE STREQUAL "")
  message(FATAL_ERROR "GAMEHOST_SANITIZE must be empty, 'address' or 'thread'")
endif()

# The pixel loops the tests' drawings run through most: under the sanitizers
# unoptimised, each pixel's access is a call, and drawing takes a good part
# of the suite's time. Optimised a little they are still checked throughout
# (and read no precompiled prefix: one is made for unoptimised code).
function(gamehost_sanitized_hot_loops)
  if(GAMEHOST_SANITIZE)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                                PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
