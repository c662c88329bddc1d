# Our own code builds warning-free under these flags.
function(quendal_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  # GCC 12 at -O3 reports false -Wrestrict overlaps inside std::string
  # concatenation (GCC bug 105329); later compilers no longer do.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUENDAL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
