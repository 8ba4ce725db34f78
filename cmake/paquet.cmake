# Installation and the Debian package: the program, its manual page, the copyright file made
# from LICENSE and the changelog, laid out as Debian policy asks. A Windows program gets a ZIP
# instead.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/empaquetage.cmake)
configure_file(${PROJECT_SOURCE_DIR}/man/evalbool.1.in evalbool.1 @ONLY)

# Manual pages and changelogs are installed compressed; -n leaves the time out of the file.
function(evalbool_gzip source cible)
  add_custom_command(OUTPUT ${cible}
    COMMAND gzip -9 -n -c ${source} > ${cible}
    DEPENDS ${source} VERBATIM)
endfunction()

set(EVALBOOL_MAINTENEUR "evalbool maintainers <maintainers@evalbool.invalid>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")
# The changelog's date, in the form Debian wants (English names, so the C locale whatever the
# build's), from the date of the version.
execute_process(COMMAND env LC_ALL=C date -u -d "${EVALBOOL_DATE}" "+%a, %d %b %Y 00:00:00 +0000"
  OUTPUT_VARIABLE EVALBOOL_DATE_DEBIAN OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/paquet/changelog.in changelog @ONLY)

# The copyright file in Debian's machine-readable form, with the text of LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n(Copyright \\(c\\) )?([^\n]*)\n\n" "" texte "${licence}")
set(titulaire "${CMAKE_MATCH_2}")
string(REGEX REPLACE "\n\n" "\n.\n" texte "${texte}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" texte "${texte}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: evalbool

Files: *
Copyright: ${titulaire}
License: Expat
 ${texte}")

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/paquet_windows.cmake)
  return()
endif()

evalbool_gzip(${CMAKE_CURRENT_BINARY_DIR}/evalbool.1 ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1.gz)
evalbool_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_target(evalbool_documents ALL
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)

install(TARGETS evalbool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/evalbool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/paquet/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME evalbool)

set(CPACK_PACKAGE_CONTACT ${EVALBOOL_MAINTENEUR})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${EVALBOOL_MAINTENEUR})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "truth tables of fully bracketed boolean expressions")
# The long description, below the summary line; Debian wants lines within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "evalbool is an interactive text-console program for students and teachers
of logic. The user types one fully bracketed boolean expression over
single-character variables, the constants 0 and 1, negation (!), conjunction
(.) and disjunction (+); evalbool checks it and prints its complete framed
truth table, one row per assignment in counting order. Its dialogue is in
French without accents.")
evalbool_empaqueter(DEB)
