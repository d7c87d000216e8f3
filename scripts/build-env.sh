# Sourced by scripts/test, scripts/fuzz and scripts/run-demo from the
# checkout's top folder: how every build and test run of the checkout sees
# ccache and the sanitizers, the same locally as in CI.

# Lets ccache reuse objects between checkouts in different folders (CI
# builds a fresh clone each time).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# A compile ccache has not seen goes straight to the compiler: ccache keys
# it by the dependency list the compiler writes (every compile here writes
# one) instead of running the preprocessor first, a few percent of each
# cold compile.
export CCACHE_DEPEND=1
# ccache keeps its guard against a header changed while a compile reads it
# (an edit or a checkout during a build): without it an object built from
# the old header is stored under the new header's contents and handed out
# to every later build. It cannot see what a precompiled header defines or
# whether it uses __TIME__. A build that reads precompiled prefixes (the
# clang presets, cmake/PrecompiledHeaders.cmake; scripts/test sets
# GAMEHOST_PCH=ON in the environment for them) must lift the guard, since a
# fresh prefix is always newer than the compiles that read it.
export CCACHE_SLOPPINESS="pch_defines,time_macros"
if [ "${GAMEHOST_PCH:-OFF}" = ON ]; then
  CCACHE_SLOPPINESS="$CCACHE_SLOPPINESS,include_file_mtime,include_file_ctime"
fi
# Third-party libraries (fontconfig, pango) are not built with the sanitizers.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp ${LSAN_OPTIONS:-}"
export TSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/tsan.supp ${TSAN_OPTIONS:-}"
