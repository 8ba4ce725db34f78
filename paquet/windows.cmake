# The ZIP of the Windows program: evalbool.exe, its manual as plain text with CR LF line ends
# (rendered from the same source as the manual page), and the licence, also with CR LF.
find_program(EVALBOOL_GROFF groff REQUIRED)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt
  COMMAND ${CMAKE_COMMAND} -DENTREE=${CMAKE_CURRENT_BINARY_DIR}/evalbool.1
          -DSORTIE=${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt -DGROFF=${EVALBOOL_GROFF}
          -P ${CMAKE_CURRENT_LIST_DIR}/texte_windows.cmake
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1 ${CMAKE_CURRENT_LIST_DIR}/texte_windows.cmake
  VERBATIM)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DENTREE=${PROJECT_SOURCE_DIR}/LICENSE
          -DSORTIE=${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/texte_windows.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/texte_windows.cmake VERBATIM)
add_custom_target(evalbool_documents ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)

install(TARGETS evalbool RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME evalbool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
