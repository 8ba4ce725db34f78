# cmake -DENTREE=F -DSORTIE=F [-DGROFF=G] -P texte_windows.cmake: writes ENTREE with CR LF line
# ends, as Windows' own tools show text; with GROFF, ENTREE is a manual page, rendered first as
# plain text, ragged right and without hyphenation, which reads better than justified text.
file(READ ${ENTREE} texte)
# Ragged right is asked twice: groff 1.22 keeps the page's own .ad l, while the man macros of
# groff 1.23 set the adjustment again at each paragraph, from their string AD.
if(GROFF)
  file(WRITE ${SORTIE}.man ".ad l\n${texte}")
  set(ENV{LC_ALL} C)
  execute_process(COMMAND ${GROFF} -t -man -Tascii -P-cbou -rHY=0 -dAD=l ${SORTIE}.man
    OUTPUT_VARIABLE texte COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${SORTIE}.man)
endif()
string(REPLACE "\r\n" "\n" texte "${texte}")
string(REPLACE "\n" "\r\n" texte "${texte}")
file(WRITE ${SORTIE} "${texte}")
