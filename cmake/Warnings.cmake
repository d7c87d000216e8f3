# Warnings every target of the project gets; errors in CI.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(GAMEHOST_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 reports false -Wrestrict warnings from std::string concatenation at -O2
# and above (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
