# The program for a web page, built with Debian's emscripten: one script holding the program
# (the WebAssembly inside it, since a separate file is refused from file://), the page, its
# script and the terminal library, all in site/; a ZIP of that folder; and the runner that
# starts the same script under node for the end-to-end tests.
set(EVALBOOL_XTERM ${PROJECT_SOURCE_DIR}/node_modules/@xterm/xterm
    CACHE PATH "The npm package @xterm/xterm, installed by npm ci")
if(NOT EXISTS ${EVALBOOL_XTERM}/lib/xterm.js)
  message(FATAL_ERROR "@xterm/xterm manque : lancer npm ci a la racine du projet")
endif()
set(site ${CMAKE_BINARY_DIR}/site)
# Debian's emscripten runs its JavaScript tools with node and finds their modules (acorn...)
# among Debian's node packages, which a node of another origin does not look into.
set(EVALBOOL_NODE_PATH /usr/share/nodejs CACHE PATH "Where emscripten's node modules are")
set_property(TARGET evalbool PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=${EVALBOOL_NODE_PATH}")

# The read awaits the page through Asyncify; main is called by the page, once per session, on a
# new instance of the module, and its promise gives the status.
set_target_properties(evalbool PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_options(evalbool PRIVATE -sASYNCIFY -sINVOKE_RUN=0 -sSINGLE_FILE=1 -sMODULARIZE=1
  -sEXPORT_NAME=EvalboolModule -sENVIRONMENT=web,node -sEXPORTED_FUNCTIONS=_main
  -sEXPORTED_RUNTIME_METHODS=ccall -sALLOW_MEMORY_GROWTH=1)

set(fichiers_du_site
  ${CMAKE_CURRENT_LIST_DIR}/index.html
  ${CMAKE_CURRENT_LIST_DIR}/page.js
  ${EVALBOOL_XTERM}/lib/xterm.js
  ${EVALBOOL_XTERM}/css/xterm.css)
set(copies)
foreach(fichier IN LISTS fichiers_du_site)
  get_filename_component(nom ${fichier} NAME)
  list(APPEND copies ${site}/${nom})
  add_custom_command(OUTPUT ${site}/${nom}
    COMMAND ${CMAKE_COMMAND} -E copy ${fichier} ${site}/${nom} DEPENDS ${fichier})
endforeach()
# Our licence, and that of the terminal library, which the site redistributes.
add_custom_command(OUTPUT ${site}/LICENSE.txt ${site}/LICENSE-xterm.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${site}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${EVALBOOL_XTERM}/LICENSE ${site}/LICENSE-xterm.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${EVALBOOL_XTERM}/LICENSE)
add_custom_target(evalbool_site ALL
  DEPENDS ${copies} ${site}/LICENSE.txt ${site}/LICENSE-xterm.txt)

# The program under node, as the end-to-end tests start it: standard input, output and error
# are the process's own.
configure_file(${CMAKE_CURRENT_LIST_DIR}/executer.js ${CMAKE_BINARY_DIR}/executer.js COPYONLY)
file(WRITE ${CMAKE_BINARY_DIR}/evalbool-node
  "#!/bin/sh\nexec node --no-experimental-fetch \"${CMAKE_BINARY_DIR}/executer.js\" \"${site}/evalbool.js\" \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/evalbool-node PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(${PROJECT_SOURCE_DIR}/paquet/reproductible.cmake)
install(DIRECTORY ${site}/ DESTINATION evalbool-${PROJECT_VERSION}-web)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME evalbool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME web)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
