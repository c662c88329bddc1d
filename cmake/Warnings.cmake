# Our own code builds warning-free under these flags.
function(quendal_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  # GCC 12 at -O3 reports "literal" + std::string as an overlapping memcpy (a known false
  # positive of -Wrestrict in libstdc++'s inlined code).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(QUENDAL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
