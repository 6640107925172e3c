#!/usr/bin/env bash
# A limit on the processes of the user (ulimit -u) gives the program fewer
# threads than --fils asks: it computes with those it gets, with the summary
# of one thread and status 0.
#
#   fils_limites.sh PORKCHOP
set -u
porkchop=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

grille=(Terre Mars --depart 2026-09-01/2026-12-31 --duree 100/500)
"$porkchop" "${grille[@]}" --fils 1 >attendu 2>err || { echo "FAIL without a limit: $(cat err)"; exit 1; }

# The limit counts every thread of the user: root is not bound by it, so the
# run goes to "nobody". A few more than the threads the user already has.
if [ "$(id -u)" = 0 ]; then
  utilisateur=65534
  sous=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  utilisateur=$(id -u)
  sous=()
fi
deja=$(ps -L -u "$utilisateur" --no-headers | wc -l)
"${sous[@]}" prlimit --nproc=$((deja + 8)) "$porkchop" "${grille[@]}" --fils 64 >obtenu 2>err
status=$?
[ "$status" = 0 ] || { echo "FAIL under a limit of $((deja + 8)) threads: status $status, $(cat err)"; failed=1; }
cmp -s attendu obtenu || { echo "FAIL under a limit: another summary"; diff attendu obtenu | head; failed=1; }
exit $failed
