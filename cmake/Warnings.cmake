# Our own code builds warning-free under these flags.
function(quendal_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(QUENDAL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
