# Helpers that give every library folder one target whose include folder holds only its own
# headers: a folder's headers are reached as "<folder>/X.h" through a link made in the build
# tree, so a target that does not link a library cannot include its headers either.

# ravlo_library(NAME FOLDER [DEPENDS target...]): a static library of FOLDER/*.cpp (or a header-only
# one) that exposes FOLDER's headers and links DEPENDS publicly.
function(ravlo_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(_src_dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(_inc ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${_inc})
  if(NOT EXISTS ${_inc}/${folder})
    file(CREATE_LINK ${_src_dir} ${_inc}/${folder} SYMBOLIC)
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${_src_dir}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  if(_src)
    add_library(${name} STATIC ${_src})
    # A folder's own files include their headers as "<folder>/X.h" too.
    target_include_directories(${name} PUBLIC ${_inc})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${_inc})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()
