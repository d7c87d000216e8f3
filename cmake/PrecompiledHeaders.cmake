include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

# Precompiled headers: every C++ target of the tree with a few sources
# precompiles the heavy headers it would otherwise parse in each file (the
# big standard headers, nlohmann/json, fmt and spdlog where the target uses
# them, GoogleTest in tests). Each target gets its own PCH, built with its
# own flags and definitions, so no target sees headers it could not include.
#
# ccache: with GAMEHOST_PCH=ON in the environment too, scripts/build-env.sh
# sets CCACHE_SLOPPINESS (pch_defines, time_macros, include_file_mtime,
# include_file_ctime), and GCC gets -fpch-preprocess, so files compiled
# against a PCH are cached like any other.
# Off by default: measured on the platform libraries and their tests (67
# files, 10 PCHs) a cold build took 589 CPU-s with PCHs against 538 without;
# the PCH's load costs system time in every file. Worth measuring again on
# the whole tree, or with a higher GAMEHOST_PCH_MIN_SOURCES.
option(GAMEHOST_PCH "Precompile the heavy headers of each target" OFF)

# Targets with fewer C++ sources than this gain nothing from a PCH.
set(GAMEHOST_PCH_MIN_SOURCES 3)

if(GAMEHOST_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
elseif(GAMEHOST_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
endif()

set(_gamehost_pch_defs "$<TARGET_PROPERTY:COMPILE_DEFINITIONS>")
set(_gamehost_pch_libs "$<TARGET_PROPERTY:LINK_LIBRARIES>")
set(GAMEHOST_PCH_HEADERS
  <algorithm>
  <atomic>
  <chrono>
  <cstdint>
  <filesystem>
  <functional>
  <map>
  <memory>
  <mutex>
  <optional>
  <sstream>
  <string>
  <string_view>
  <unordered_map>
  <utility>
  <variant>
  <vector>
  <nlohmann/json.hpp>
  # fmt and spdlog only where the target uses them as compiled libraries.
  "$<$<IN_LIST:FMT_SHARED,${_gamehost_pch_defs}>:<fmt/format.h$<ANGLE-R>>"
  "$<$<IN_LIST:spdlog::spdlog,${_gamehost_pch_libs}>:<spdlog/spdlog.h$<ANGLE-R>>"
  "$<$<IN_LIST:GTest::gtest,${_gamehost_pch_libs}>:<gtest/gtest.h$<ANGLE-R>>"
  "$<$<IN_LIST:GTest::gmock,${_gamehost_pch_libs}>:<gmock/gmock.h$<ANGLE-R>>"
)

# Gives every eligible target below `dir` its PCH. The tree is C++ only.
function(gamehost_precompile_headers dir)
  if(NOT GAMEHOST_PCH)
    return()
  endif()
  gamehost_compiled_targets(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    list(LENGTH sources count)
    if(count LESS GAMEHOST_PCH_MIN_SOURCES)
      continue()
    endif()
    target_precompile_headers(${target} PRIVATE ${GAMEHOST_PCH_HEADERS})
    # A file with definitions of its own would not match its target's PCH
    # (clang refuses it): it is compiled without.
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      # By absolute path: a relative one is taken relative to the calling
      # directory, not the target's.
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
      get_property(definitions SOURCE ${path} DIRECTORY ${target_dir} PROPERTY COMPILE_DEFINITIONS)
      if(definitions)
        set_property(SOURCE ${path} DIRECTORY ${target_dir} PROPERTY SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
