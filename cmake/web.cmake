# The program for a web page, built with Debian's emscripten: the program's script and its
# WebAssembly as a second script (a page opened from file:// loads scripts but reads no other
# file), the page with its scripts, style, manifest, icons and offline worker, all in site/; a
# ZIP of that folder; and the runner that starts the same program under node for the end-to-end
# tests.
set(site ${CMAKE_BINARY_DIR}/site)
# Debian's emscripten runs its JavaScript tools with node and finds their modules (acorn...)
# among Debian's node packages, which a node of another origin does not look into.
set(EVALBOOL_NODE_PATH /usr/share/nodejs CACHE PATH "Where emscripten's node modules are")
set_property(TARGET evalbool PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=${EVALBOOL_NODE_PATH}")

# The read awaits the page through Asyncify, which instruments only the functions that may be on
# the stack while it waits: the read's way from main to the host. Which of them keep a frame of
# their own is the optimizers' choice (LLVM's inlining, then binaryen's), and how the library
# names its call through a Source is libc++'s; so the way is named by the project's own names,
# with wildcards, each matching whatever function of that way the toolchain left: the
# dialogue's functions on its session, the reader's, the call of a Source (whatever wraps
# std::function's call of it), and the console's read; a pattern that the toolchain inlined away
# is only warned of. A function of the way left out makes the read trap, which asyncify-asserts
# ensures: the build then fails, since it reads through every function of the way once the
# program is linked (tests/web/lectures_test.js). Instrumenting every function instead makes the
# module 28 % larger. emmalloc, the smaller allocator, takes a fifth off it and nothing off the
# largest table's time. The page compiles the WebAssembly once and calls main once per session
# on a new instance of it, whose promise gives the status.
set(chemin_de_la_lecture
  "main"
  "Dialoguer(*)"
  "*(*Session&*)*"
  "*(Lecteur&*)*"
  "*Apport (char*, unsigned long)*"
  "*LectureDeLaConsole*"
  "*::Lire(int, char*, unsigned long)"
  "*::LireDescripteur(int, char*, unsigned long)")
list(JOIN chemin_de_la_lecture "\n" texte)
file(WRITE ${CMAKE_BINARY_DIR}/chemin_de_la_lecture.txt "${texte}\n")
set(programme ${CMAKE_BINARY_DIR}/programme)
set_target_properties(evalbool PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${programme}
  LINK_DEPENDS ${CMAKE_BINARY_DIR}/chemin_de_la_lecture.txt)
target_link_options(evalbool PRIVATE -sASYNCIFY
  -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/chemin_de_la_lecture.txt
  -sBINARYEN_EXTRA_PASSES=--pass-arg=asyncify-asserts -sMALLOC=emmalloc -sINVOKE_RUN=0
  -sMODULARIZE=1 -sEXPORT_NAME=EvalboolModule -sENVIRONMENT=web,node
  -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall -sALLOW_MEMORY_GROWTH=1)
add_custom_command(OUTPUT ${site}/evalbool.js ${site}/evalbool-wasm.js
  COMMAND ${CMAKE_COMMAND} -E copy ${programme}/evalbool.js ${site}/evalbool.js
  COMMAND node ${PROJECT_SOURCE_DIR}/web/inclure_wasm.js ${programme}/evalbool.wasm
          ${site}/evalbool-wasm.js
  DEPENDS evalbool ${PROJECT_SOURCE_DIR}/web/inclure_wasm.js)

set(fichiers_du_site
  ${PROJECT_SOURCE_DIR}/web/texte.js
  ${PROJECT_SOURCE_DIR}/web/historique.js
  ${PROJECT_SOURCE_DIR}/web/transcription.js
  ${PROJECT_SOURCE_DIR}/web/sessions.js
  ${PROJECT_SOURCE_DIR}/web/page.js
  ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)
set(copies)
foreach(fichier IN LISTS fichiers_du_site)
  get_filename_component(nom ${fichier} NAME)
  list(APPEND copies ${site}/${nom})
  add_custom_command(OUTPUT ${site}/${nom}
    COMMAND ${CMAKE_COMMAND} -E copy ${fichier} ${site}/${nom} DEPENDS ${fichier})
endforeach()
# The page itself, whose first frame needs nothing else: its stylesheet, the queue's and its
# field's scripts inside it, and the program's first screen, written by the program run to its
# first read.
set(page_entiere index.html page.css file.js champ.js)
list(TRANSFORM page_entiere PREPEND ${PROJECT_SOURCE_DIR}/web/)
add_custom_command(OUTPUT ${site}/index.html
  COMMAND node ${PROJECT_SOURCE_DIR}/web/premier_ecran.js ${programme}/evalbool.js
          ${page_entiere} ${site}/index.html
  DEPENDS evalbool ${PROJECT_SOURCE_DIR}/web/premier_ecran.js ${page_entiere})
list(APPEND copies ${site}/index.html)
# The icons of the installed page, drawn by a script rather than kept as binaries.
add_custom_command(OUTPUT ${site}/icone-192.png ${site}/icone-512.png
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/icones.py ${site}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/icones.py)
list(APPEND copies ${site}/icone-192.png ${site}/icone-512.png)
# The licence, which the site carries as the other packages do.
set(licences ${site}/LICENSE.txt)

# The site's files, named from the rules above and nowhere else. The offline worker keeps all
# but itself and the licences, in a cache named after the version, so that a new version
# replaces the old; fichiers_du_site.txt, beside the site, lists every file for the tests.
set(noms_hors_ligne ${copies} ${site}/evalbool.js ${site}/evalbool-wasm.js)
list(TRANSFORM noms_hors_ligne REPLACE "^.*/" "")
list(JOIN noms_hors_ligne " " FICHIERS_HORS_LIGNE)
configure_file(${PROJECT_SOURCE_DIR}/web/hors_ligne.js ${site}/hors_ligne.js @ONLY)
set(noms_du_site ${noms_hors_ligne} hors_ligne.js ${licences})
list(TRANSFORM noms_du_site REPLACE "^.*/" "")
list(SORT noms_du_site)
list(JOIN noms_du_site "\n" texte)
file(WRITE ${CMAKE_BINARY_DIR}/fichiers_du_site.txt "${texte}\n")
add_custom_command(OUTPUT ${licences}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${site}/LICENSE.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
add_custom_target(evalbool_site ALL
  DEPENDS ${copies} ${licences} ${site}/evalbool.js ${site}/evalbool-wasm.js)

# Once the program is linked, it reads through every function of the way, each read waiting: a
# function that Asyncify left out traps there, and fails the build rather than a first read. A
# read that never comes back fails it too, in two minutes, as the test of the same name would.
set(lectures ${PROJECT_SOURCE_DIR}/tests/web/lectures_test.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/lectures.faites
  COMMAND env EVALBOOL_SITE=${site} timeout 120 node --test ${lectures}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/lectures.faites
  DEPENDS ${site}/evalbool.js ${site}/evalbool-wasm.js ${lectures}
          ${PROJECT_SOURCE_DIR}/web/texte.js)
add_custom_target(evalbool_lectures ALL DEPENDS ${CMAKE_BINARY_DIR}/lectures.faites)

# The program under node, as the end-to-end tests start it: standard input, output and error
# are the process's own.
configure_file(${PROJECT_SOURCE_DIR}/web/executer.js ${CMAKE_BINARY_DIR}/executer.js COPYONLY)
file(WRITE ${CMAKE_BINARY_DIR}/evalbool-node
  "#!/bin/sh\nexec node --no-experimental-fetch \"${CMAKE_BINARY_DIR}/executer.js\" \
\"${site}\" \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/evalbool-node PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(${CMAKE_CURRENT_LIST_DIR}/empaquetage.cmake)
install(DIRECTORY ${site}/ DESTINATION evalbool-${PROJECT_VERSION}-web)
evalbool_empaqueter(ZIP web)
