# Compiler flags shared by every target of the project.
add_library(vendaro_flags INTERFACE)
target_compile_options(vendaro_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(VENDARO_WERROR)
  target_compile_options(vendaro_flags INTERFACE -Werror)
endif()
if(VENDARO_SANITIZE)
  # Assertions stay on here (-UNDEBUG): a failed one ends the run like any other fault.
  target_compile_options(vendaro_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined -UNDEBUG)
  target_link_options(vendaro_flags INTERFACE -fsanitize=address,undefined)
endif()
