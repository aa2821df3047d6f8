# Lays out the installation medium (run by the medium target with cmake -P):
#
#   setup, UnInst, ravlo-cli, ravlo     the programs (no ".exe"); ravlo when it was built
#   model1..6.skb/.ktd/.vej, Default.par, Wizard.par, verbs.txt
#                                        files of every construction language; the templates
#                                        name their dictionary by file name, found in Dic/
#   DK/ D/ Es/ model1..6.skb            the templates of Danish, German and Spanish
#                                        constructions: each names its language's dictionary
#                                        and language id; the root ones are the English set
#   q5us.in_ q5dk.in_ q5de.in_ q5e.in_  settings-file seeds ending in [Opsat]
#   Skabelon/ Model/                    the models (.ktd) of the templates
#   Walk/ Vej/                          the walks (.vej) and parameter files (.par)
#   Us/Store/ DK/Lager/ D/Lagern/ Es/Magasin/   empty saving places
#   Dic/                                the built dictionaries setup installs
#   Fonts/techncln.ttf, techncli.ttf    DejaVu Sans Mono and its oblique (Debian fonts-dejavu-*)
#   help/                               the help pages, when there are any
#
# The solver's and the drawing program's files are not part of this system; whoever assembles a
# full medium adds them. The folder is made anew each time.
cmake_minimum_required(VERSION 3.25)

foreach(var MEDIUM PROGRAMS DATA BUILD_DATA SETTINGS_SEED FONT_REGULAR FONT_ITALIC)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make-medium: ${var} not set")
  endif()
endforeach()
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")

file(REMOVE_RECURSE ${MEDIUM})
file(MAKE_DIRECTORY ${MEDIUM})

foreach(program ${PROGRAMS})
  file(COPY ${program} DESTINATION ${MEDIUM}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

foreach(n 1 2 3 4 5 6)
  file(READ ${DATA}/model${n}.skb template)
  string(REGEX REPLACE "Trie=[^\n]*[/\\\\]" "Trie=" template "${template}")
  file(WRITE ${MEDIUM}/model${n}.skb "${template}")
  file(COPY ${DATA}/model${n}.ktd ${DATA}/model${n}.vej DESTINATION ${MEDIUM})
endforeach()
file(COPY ${DATA}/Default.par ${DATA}/Wizard.par ${DATA}/verbs.txt DESTINATION ${MEDIUM})

# folder | dictionary | language id of the template ("Sprog")
foreach(set "DK|danish.dic|0" "D|german.dic|2" "Es|spanish.dic|9")
  string(REPLACE "|" ";" set "${set}")
  list(GET set 0 folder)
  list(GET set 1 dictionary)
  list(GET set 2 language)
  foreach(n 1 2 3 4 5 6)
    file(READ ${DATA}/model${n}.skb template)
    foreach(key Trie Sprog)
      if(NOT template MATCHES "\n${key}=")
        message(FATAL_ERROR "make-medium: ${DATA}/model${n}.skb has no ${key} line")
      endif()
    endforeach()
    string(REGEX REPLACE "\nTrie=[^\n]*" "\nTrie=${dictionary}" template "${template}")
    string(REGEX REPLACE "\nSprog=[^\n]*" "\nSprog=${language}" template "${template}")
    file(WRITE ${MEDIUM}/${folder}/model${n}.skb "${template}")
  endforeach()
endforeach()

foreach(seed q5us.in_ q5dk.in_ q5de.in_ q5e.in_)
  configure_file(${SETTINGS_SEED} ${MEDIUM}/${seed} COPYONLY)
endforeach()

file(GLOB models ${DATA}/*.ktd ${DATA}/models/*.ktd)
file(GLOB walks ${DATA}/*.vej ${DATA}/*.par)
foreach(dir Skabelon Model)
  file(COPY ${models} DESTINATION ${MEDIUM}/${dir})
endforeach()
foreach(dir Walk Vej)
  file(COPY ${walks} DESTINATION ${MEDIUM}/${dir})
endforeach()
foreach(dir Us/Store DK/Lager D/Lagern Es/Magasin)
  file(MAKE_DIRECTORY ${MEDIUM}/${dir})
endforeach()

foreach(dic english.dic english-large.dic danish.dic german.dic spanish.dic)
  if(NOT EXISTS ${BUILD_DATA}/dict/${dic})
    message(FATAL_ERROR "make-medium: ${BUILD_DATA}/dict/${dic} is missing; build the dictionaries first")
  endif()
  file(COPY ${BUILD_DATA}/dict/${dic} DESTINATION ${MEDIUM}/Dic FOLLOW_SYMLINK_CHAIN)
endforeach()

foreach(pair "${FONT_REGULAR}|techncln.ttf" "${FONT_ITALIC}|techncli.ttf")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "make-medium: font ${from} is missing (install fonts-dejavu-core and fonts-dejavu-extra)")
  endif()
  configure_file(${from} ${MEDIUM}/Fonts/${to} COPYONLY)
endforeach()

if(IS_DIRECTORY ${BUILD_DATA}/help)
  file(GLOB help ${BUILD_DATA}/help/*)
  if(help)
    file(COPY ${help} DESTINATION ${MEDIUM}/help)
  endif()
endif()
