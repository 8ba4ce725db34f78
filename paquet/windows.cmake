# The ZIP of the Windows program: evalbool.exe, its manual as plain text with CR LF line ends
# (rendered from the same source as the manual page), and the licence.
find_program(EVALBOOL_GROFF groff REQUIRED)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt
  COMMAND sh -c "LC_ALL=C \"$0\" -t -man -Tascii -P-cbou \"$1\" | perl -pe 's/\\n/\\r\\n/' >\"$2\""
          ${EVALBOOL_GROFF} ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1
          ${CMAKE_CURRENT_BINARY_DIR}/evalbool.txt
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1 VERBATIM)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  COMMAND perl -pe "s/\\n/\\r\\n/" ${CMAKE_CURRENT_LIST_DIR}/../LICENSE >LICENSE.txt
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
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
