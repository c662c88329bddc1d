# Version and build of a program for its --version: the project version and,
# when the sources are a git checkout, the commit they were configured at.

# Gives the one source file `source` QUENDAL_VERSION and QUENDAL_BUILD, so a new
# commit recompiles only that file.
function(quendal_build_info source)
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} describe --always --dirty --abbrev=10
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE failed)
  set(build_type "${CMAKE_BUILD_TYPE}")
  if(NOT build_type)
    set(build_type "no build type")
  endif()
  if(failed OR NOT commit)
    set(build "${build_type}")
  else()
    set(build "commit ${commit}, ${build_type}")
  endif()
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
               QUENDAL_VERSION="${PROJECT_VERSION}" QUENDAL_BUILD="${build}")
endfunction()
