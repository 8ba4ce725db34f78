# The project's own compile and link options, as one target that the library links and so hands
# to every program and test built on it: the warnings, the checks of a sanitized or fuzzing
# build, and static linking for Windows. GoogleTest, when built here, does not get them.
add_library(evalbool_options INTERFACE)

# Warnings are errors in the presets (CMAKE_COMPILE_WARNING_AS_ERROR), so that a newer
# compiler's new warning does not stop a user's own build.
target_compile_options(evalbool_options INTERFACE -Wall -Wextra -Wpedantic)

# Windows programs, the tests too, are linked whole, so that they need no DLL but those of
# Windows itself.
if(WIN32)
  target_link_options(evalbool_options INTERFACE -static)
endif()

if(EVALBOOL_SANITIZE)
  # No recovery: the first finding ends the run and fails the test.
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(evalbool_options INTERFACE ${sanitizers} -fno-omit-frame-pointer)
  target_link_options(evalbool_options INTERFACE ${sanitizers})
endif()

if(EVALBOOL_FUZZ)
  target_compile_options(evalbool_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  target_link_options(evalbool_options INTERFACE -fsanitize=address,undefined
                      -fno-sanitize-recover=all)
endif()
