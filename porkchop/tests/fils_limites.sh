#!/usr/bin/env bash
# A limit on the processes of the user (ulimit -u) gives the program fewer
# threads than --fils asks: it computes with those it gets, with the summary
# of one thread and status 0.
#
# The limit counts every thread of the user id, so the run gets a user id of
# its own, which no other process has: one above 2·10⁹, offset by this
# script's process id (unique among the processes alive, so two runs of
# this test side by side never share it). Its threads are then the only
# ones counted, whatever runs beside it: at most 4, the main thread and 3
# more for the 64 asked. Changing the user id needs root (setpriv); for
# another user the test is skipped (77).
#
#   fils_limites.sh PORKCHOP
set -u
porkchop=$(realpath "$1")
[ "$(id -u)" = 0 ] || { echo "SKIP: a user id of its own for the limit needs root (setpriv)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

grille=(Terre Mars --depart 2026-09-01/2026-12-31 --duree 100/500)
"$porkchop" "${grille[@]}" --fils 1 >attendu 2>err || { echo "FAIL without a limit: $(cat err)"; exit 1; }

utilisateur=$((2000000000 + $$))
while getent passwd "$utilisateur" >/dev/null || [ -n "$(ps -o pid= -u "$utilisateur")" ]; do
  utilisateur=$((utilisateur + 4194304))   # beyond any process id (pid_max at most 2²²)
done
limite=4
setpriv --reuid="$utilisateur" --regid="$utilisateur" --clear-groups \
  prlimit --nproc="$limite" "$porkchop" "${grille[@]}" --fils 64 >obtenu 2>err
status=$?
[ "$status" = 0 ] || { echo "FAIL under a limit of $limite threads (user $utilisateur): status $status, $(cat err)"; failed=1; }
cmp -s attendu obtenu || { echo "FAIL under a limit: another summary"; diff attendu obtenu | head; failed=1; }
exit $failed
