# Unity batches: each target's C++ sources compiled GAMEHOST_UNITY_BATCH_SIZE
# at a time, through generated files of #include lines. The lines name each
# source relative to the source root (found through the root's include
# directory), where CMake's own unity build names it by absolute path: the
# compiler cache keys a compile by its source text, so with absolute paths a
# clone in another folder (CI builds a fresh one) would miss every object a
# local build left in the cache.
# Like CMake's, a batch leaves out the sources with flags, definitions or
# include directories of their own, and generated ones.
include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

set(GAMEHOST_UNITY_BATCH_SIZE 0 CACHE STRING "C++ sources per unity batch (0: no batches)")
# A batch hides a source's missing include behind a neighbour's. The release
# preset compiles the programs it ships (and everything they link) one source
# at a time; a preset that names them here batches only those, so every
# other source (the tests, their support libraries, the fuzz programs) is
# compiled on its own there. Between the two, every source of the tree is
# compiled alone in CI. Empty: every target is batched.
set(GAMEHOST_UNITY_ONLY_LINKED_INTO "" CACHE STRING
    "Batch only the targets these executables link (empty: every target)")

# Batches the sources of every target below `dir`. Call it once, at the end
# of the top-level list file, when every target has its sources.
function(gamehost_unity_batches dir)
  if(GAMEHOST_UNITY_BATCH_SIZE LESS 1)
    return()
  endif()
  gamehost_compiled_targets(${dir} targets)
  if(GAMEHOST_UNITY_ONLY_LINKED_INTO)
    _gamehost_link_closure("${GAMEHOST_UNITY_ONLY_LINKED_INTO}" linked)
    list(FILTER targets INCLUDE REGEX "^(${linked})$")
  endif()
  foreach(target IN LISTS targets)
    _gamehost_unity_target(${target})
  endforeach()
endfunction()

# The given targets and every target they link, directly or through others,
# as one regular-expression alternation of names.
function(_gamehost_link_closure roots out)
  set(seen)
  set(pending ${roots})
  list(LENGTH pending left)
  while(left GREATER 0)
    list(POP_FRONT pending target)
    list(LENGTH pending left)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      list(LENGTH pending left)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(type ${target} TYPE)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
        continue()
      endif()
      get_target_property(libraries ${target} ${property})
      if(NOT libraries)
        continue()
      endif()
      foreach(library IN LISTS libraries)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
        list(APPEND pending ${library})
      endforeach()
      list(LENGTH pending left)
    endforeach()
  endwhile()
  string(REPLACE "+" "\\+" seen "${seen}")
  list(JOIN seen "|" alternation)
  set(${out} "${alternation}" PARENT_SCOPE)
endfunction()

function(_gamehost_unity_target target)
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batch_text "")
  set(in_batch 0)
  set(batch_count 0)
  set(batches)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    # Source properties are looked up by absolute path: a relative one would
    # be taken relative to the directory calling this, not the target's.
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    if(relative MATCHES "^\\.\\./")
      continue()
    endif()
    set(own_settings FALSE)
    foreach(property GENERATED COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                     INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
      get_property(value SOURCE ${path} DIRECTORY ${target_dir} PROPERTY ${property})
      if(value)
        set(own_settings TRUE)
      endif()
    endforeach()
    if(own_settings)
      continue()
    endif()
    set_property(SOURCE ${path} DIRECTORY ${target_dir} PROPERTY HEADER_FILE_ONLY ON)
    string(APPEND batch_text "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL GAMEHOST_UNITY_BATCH_SIZE)
      _gamehost_unity_write(${binary_dir} ${target} ${batch_count} "${batch_text}" batch)
      list(APPEND batches ${batch})
      math(EXPR batch_count "${batch_count} + 1")
      set(batch_text "")
      set(in_batch 0)
    endif()
  endforeach()
  if(in_batch GREATER 0)
    _gamehost_unity_write(${binary_dir} ${target} ${batch_count} "${batch_text}" batch)
    list(APPEND batches ${batch})
  endif()
  if(batches)
    target_sources(${target} PRIVATE ${batches})
  endif()
endfunction()

# Written when the build system is generated, and only when its text
# changes, so configuring again rebuilds nothing.
function(_gamehost_unity_write binary_dir target index text out)
  set(file ${binary_dir}/unity/${target}_${index}.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "// Generated by cmake/Unity.cmake\n${text}")
  set(${out} ${file} PARENT_SCOPE)
endfunction()
