#!/bin/sh
# wine.sh PROGRAMME [ARGUMENT...]: a Windows program under wine, as the tests run it, with wine's
# own messages off (WINEDEBUG from the environment). Listing a test program's tests
# (--gtest_list_tests) is the one step whose failure nothing else explains: that run keeps wine's
# messages, and when it fails prints them on standard error with its exit code.
case " $* " in
  *" --gtest_list_tests "*) ;;
  *) exec wine "$@" ;;
esac
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
WINEDEBUG=err+all,fixme-all wine "$@" 2>"$messages"
statut=$?
if [ "$statut" -ne 0 ]; then
  {
    echo "la liste des essais de $1 sous wine a echoue, code de sortie $statut ; wine a dit :"
    cat "$messages"
  } >&2
fi
exit "$statut"
