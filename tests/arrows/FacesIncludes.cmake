# The command-line and desktop faces include only the application layer, the ground library and
# their own headers. Lines that break this rule are listed and fail the test.
# FACES names the folders to check, separated by commas or semicolons (default: both faces and
# the desktop program's screenshot tool).
if(NOT DEFINED FACES)
  set(FACES cli gui gui/screenshot)
endif()
string(REPLACE "," ";" _faces "${FACES}")
set(_bad "")
foreach(_face ${_faces})
  file(GLOB _files ${SOURCE_DIR}/${_face}/*.cpp ${SOURCE_DIR}/${_face}/*.h)
  foreach(_f ${_files})
    file(STRINGS ${_f} _lines REGEX "^#include \"(vocab|construct|platform)/")
    foreach(_l ${_lines})
      list(APPEND _bad "${_f}: ${_l}")
    endforeach()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n" _text)
  message(FATAL_ERROR "faces reach past the application layer:\n${_text}")
endif()
