# The hardening that Debian gives every package of its own (dpkg-buildflags, hardening=+all),
# with the stack-clash and control-flow protections of newer dpkg, for the optimized Linux
# program; a Windows program gets what mingw-w64 has of the same. The source and build folders
# are mapped to ".", so that their paths are not in the program.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# evalbool_durcir(CIBLE...): compiles and links the targets hardened in an optimized (Release)
# build; _FORTIFY_SOURCE needs the optimizer. On Linux the targets are position-independent in
# every configuration of the build; sanitized, fuzzing and web builds are not hardened, and get
# none of it.
function(evalbool_durcir)
  set(options -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security
      -Wdate-time "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
      "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
  foreach(option IN ITEMS -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "evalbool_a${option}" variable)
    check_cxx_compiler_flag(${option} ${variable})
    if(${variable})
      list(APPEND options ${option})
    endif()
  endforeach()
  if(WIN32)
    # Address-space randomization, with 64-bit addresses, and data that is never executed.
    set(lien -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    # The stack protector and the checked functions are in GCC's libssp there, needed by
    # whatever links the hardened library, the tests too.
    set(bibliotheques ssp)
  else()
    set(lien -Wl,-z,relro -Wl,-z,now)
    check_pie_supported()
    set_target_properties(${ARGN} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  set(optimise $<CONFIG:Release>)
  foreach(cible IN LISTS ARGN)
    target_compile_options(${cible} PRIVATE "$<${optimise}:${options}>")
    target_link_options(${cible} PRIVATE "$<${optimise}:${lien}>")
    target_link_libraries(${cible} PUBLIC "$<${optimise}:${bibliotheques}>")
  endforeach()
endfunction()
