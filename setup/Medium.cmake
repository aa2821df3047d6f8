# The installation medium: `cmake --build build --target medium` lays out build/medium as setup
# expects it (setup-relative names, see setup/make-medium.cmake).
set(RAVLO_MEDIUM_DIR ${PROJECT_BINARY_DIR}/medium CACHE PATH "Where the medium target lays out the installation medium")
set(RAVLO_MEDIUM_FONT_REGULAR /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf CACHE FILEPATH
    "Font shipped as Fonts/techncln.ttf (Debian fonts-dejavu-core)")
set(RAVLO_MEDIUM_FONT_ITALIC /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf CACHE FILEPATH
    "Font shipped as Fonts/techncli.ttf (Debian fonts-dejavu-extra)")

set(_medium_programs $<TARGET_FILE:setup> $<TARGET_FILE:UnInst> $<TARGET_FILE:ravlo-cli>)
set(_medium_depends setup UnInst ravlo-cli)
if(TARGET ravlo)
  list(APPEND _medium_programs $<TARGET_FILE:ravlo>)
  list(APPEND _medium_depends ravlo)
endif()
if(TARGET dictionaries)
  list(APPEND _medium_depends dictionaries)
endif()
string(REPLACE ";" "|" _medium_programs "${_medium_programs}")

add_custom_target(medium
  COMMAND ${CMAKE_COMMAND}
          -DMEDIUM=${RAVLO_MEDIUM_DIR}
          "-DPROGRAMS=${_medium_programs}"
          -DDATA=${PROJECT_SOURCE_DIR}/data
          -DBUILD_DATA=${RAVLO_BUILD_DATA}
          -DSETTINGS_SEED=${CMAKE_CURRENT_SOURCE_DIR}/medium/settings.in_
          -DFONT_REGULAR=${RAVLO_MEDIUM_FONT_REGULAR}
          -DFONT_ITALIC=${RAVLO_MEDIUM_FONT_ITALIC}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/make-medium.cmake
  DEPENDS ${_medium_depends}
  COMMENT "Laying out the installation medium in ${RAVLO_MEDIUM_DIR}"
  VERBATIM)
