# The ZIP of the Windows program: evalbool.exe, its manual as plain text with CR LF line ends
# (rendered from the same source as the manual page), and the licence, also with CR LF.
find_program(EVALBOOL_GROFF groff REQUIRED)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt
  COMMAND ${CMAKE_COMMAND} -DENTREE=${CMAKE_CURRENT_BINARY_DIR}/evalbool.1
          -DSORTIE=${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt -DGROFF=${EVALBOOL_GROFF}
          -P ${PROJECT_SOURCE_DIR}/paquet/texte_windows.cmake
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1 ${PROJECT_SOURCE_DIR}/paquet/texte_windows.cmake
  VERBATIM)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DENTREE=${PROJECT_SOURCE_DIR}/LICENSE
          -DSORTIE=${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
          -P ${PROJECT_SOURCE_DIR}/paquet/texte_windows.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/paquet/texte_windows.cmake VERBATIM)
add_custom_target(evalbool_documents ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)

install(TARGETS evalbool RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION .)

evalbool_empaqueter(ZIP win64)
