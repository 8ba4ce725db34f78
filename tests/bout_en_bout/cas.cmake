# evalbool_bout_en_bout(PROGRAMME ENVIRONNEMENT SYSTEME [pile_64k]): one test per input file of
# bout_en_bout/: the program, run on it, must write exactly the expected bytes (or bytes of the
# expected checksum) and end with status 0. Where a system reads the input otherwise (CR LF is
# one line end on Windows), its expected output is the file ending in .SYSTEME. With pile_64k,
# each runs again on a stack of 64 KiB.
function(evalbool_bout_en_bout programme environnement systeme)
  set(dossier ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  file(GLOB entrees CONFIGURE_DEPENDS ${dossier}/*.entree)
  foreach(entree IN LISTS entrees)
    get_filename_component(nom ${entree} NAME_WE)
    set(attendu ${dossier}/${nom}.attendu)
    if(EXISTS ${attendu}.${systeme})
      set(attendu ${attendu}.${systeme})
    elseif(NOT EXISTS ${attendu})
      set(attendu ${dossier}/${nom}.sha256)
    endif()
    add_test(NAME bout_en_bout.${nom}
      COMMAND sh ${dossier}/comparer.sh ${programme} ${entree} ${attendu})
    set_tests_properties(bout_en_bout.${nom} PROPERTIES TIMEOUT 30 ENVIRONMENT "${environnement}")
    if("pile_64k" IN_LIST ARGN)
      add_test(NAME pile_64k.${nom}
        COMMAND sh -c "ulimit -s 64 && exec sh \"$0\" \"$@\"" ${dossier}/comparer.sh
                ${programme} ${entree} ${attendu})
      set_tests_properties(pile_64k.${nom} PROPERTIES TIMEOUT 30 ENVIRONMENT "${environnement}")
    endif()
  endforeach()
endfunction()
