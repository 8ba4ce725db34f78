# The page's parts that need no page, under node's test runner: what it reads from text, its
# queue of what is sent, the lines recalled, its sessions, its offline worker. Run by the web
# build and, where node is, by the Linux build.
add_test(NAME web.pures
  COMMAND node --test ${CMAKE_CURRENT_LIST_DIR}/texte_test.js
          ${CMAKE_CURRENT_LIST_DIR}/file_test.js ${CMAKE_CURRENT_LIST_DIR}/historique_test.js
          ${CMAKE_CURRENT_LIST_DIR}/sessions_test.js ${CMAKE_CURRENT_LIST_DIR}/hors_ligne_test.js)
set_tests_properties(web.pures PROPERTIES TIMEOUT 60)
