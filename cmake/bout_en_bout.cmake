# evalbool_bout_en_bout(PROGRAMME ENVIRONNEMENT SYSTEME [pile_64k]): one test per input file of
# tests/bout_en_bout/: the program, run on it, must write exactly the expected bytes (or bytes
# of the expected checksum) and end with status 0. Where a system reads the input otherwise (CR
# LF is one line end on Windows), its expected output is the file ending in .SYSTEME. With
# pile_64k, each runs again on a stack of 64 KiB.
function(evalbool_bout_en_bout programme environnement systeme)
  set(dossier ${PROJECT_SOURCE_DIR}/tests/bout_en_bout)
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

# evalbool_echecs(PROGRAMME ENVIRONNEMENT ENTREES CAS... SORTIES CAS...): one test per case of a
# standard input (entree_en_echec.sh) and of a standard output (sortie_en_echec.sh) that fails.
# A case whose tool is missing reports itself skipped.
function(evalbool_echecs programme environnement)
  cmake_parse_arguments(PARSE_ARGV 2 cas "" "" "ENTREES;SORTIES")
  set(dossier ${PROJECT_SOURCE_DIR}/tests/bout_en_bout)
  foreach(sens IN ITEMS entree sortie)
    string(TOUPPER ${sens}s liste)
    foreach(nom IN LISTS cas_${liste})
      add_test(NAME bout_en_bout.${sens}_${nom}
        COMMAND bash ${dossier}/${sens}_en_echec.sh ${programme} ${nom})
      set_tests_properties(bout_en_bout.${sens}_${nom} PROPERTIES
        TIMEOUT 30 SKIP_RETURN_CODE 77 ENVIRONMENT "${environnement}")
    endforeach()
  endforeach()
endfunction()
