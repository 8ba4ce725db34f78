# What every package of the project shares: its name and version, the stripped program, a ZIP
# without a folder around its files, and what makes two builds of one commit give the same
# packages, byte for byte, wherever and whenever they run: the time of every file in them is
# the commit's (SOURCE_DATE_EPOCH when it is set, else the commit's date from git, else the date
# of the version), directories get fixed permissions whatever the umask, and archive_fixe.py
# gives what cpack made a fixed form.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(EVALBOOL_EPOQUE $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE EVALBOOL_EPOQUE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT EVALBOOL_EPOQUE MATCHES "^[0-9]+$")
  execute_process(COMMAND date -u -d "${EVALBOOL_DATE}" +%s
    OUTPUT_VARIABLE EVALBOOL_EPOQUE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# cpack dates the members of its archives from its own environment, which this file, read by
# cpack, sets; a ZIP is then written again.
find_package(Python3 COMPONENTS Interpreter)
set(EVALBOOL_PYTHON ${Python3_EXECUTABLE})
if(NOT EVALBOOL_PYTHON)
  set(EVALBOOL_PYTHON python3-manque)  # cpack then looks for it when it packages
endif()
configure_file(${PROJECT_SOURCE_DIR}/paquet/cpack_epoque.cmake.in
  ${PROJECT_BINARY_DIR}/cpack_epoque.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_epoque.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/cpack_epoque.cmake)

# A Windows program's header holds the time of its link, unless told not to.
if(WIN32)
  target_link_options(evalbool PRIVATE -Wl,--no-insert-timestamp)
endif()

# evalbool_empaqueter(GENERATEUR [SYSTEME]): the package of this build, made by cpack with the
# settings above and those the caller has set (SYSTEME ends the name of a ZIP).
macro(evalbool_empaqueter generateur)
  set(CPACK_GENERATOR ${generateur})
  set(CPACK_PACKAGE_NAME evalbool)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_STRIP_FILES ON)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  if(${ARGC} GREATER 1)
    set(CPACK_SYSTEM_NAME ${ARGV1})
  endif()
  include(CPack)
endmacro()
