# Warnings every target of the project gets; errors in CI.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(GAMEHOST_WERROR)
  add_compile_options(-Werror)
endif()
