#!/usr/bin/env bash
# Ctrl-C (SIGINT) while a file is being written leaves no temporary file:
# the table's is removed by the program's handler, the picture is finished
# (signals are held while it is drawn) before the signal ends the program.
# The signal is sent once the temporary file is seen beside the target.
#
#   interruption.sh PORKCHOP
set -u
porkchop=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

# interrompre NAME OPTION: one run writing NAME, interrupted while writing it.
interrompre() {
  local nom=$1 option=$2 vu=0
  "$porkchop" Terre Mars --depart 2026-01-01/2028-12-31 --duree 100/1500 "$option" "$nom" >/dev/null 2>err &
  local pid=$!
  for _ in $(seq 1 600); do
    if compgen -G ".$nom.*" >/dev/null; then kill -INT "$pid"; vu=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$pid"
  local status=$?
  [ "$vu" = 1 ] || { echo "FAIL $nom: the temporary file was never seen (status $status)"; failed=1; }
  local restes
  restes=$(compgen -G ".$nom.*")
  [ -z "$restes" ] || { echo "FAIL $nom: left behind: $restes"; failed=1; }
  if [ -e "$nom" ] && [ "$option" = --csv ]; then
    echo "FAIL $nom: an interrupted table was renamed into place"; failed=1
  fi
}
interrompre table.csv --csv
interrompre image.pdf --image
exit $failed
