#!/usr/bin/env bash
# Ctrl-C (SIGINT) while a file is being written leaves no temporary file
# beside it, neither the table's nor the picture's, and no half file: the
# table (long to write) is not there at all; the picture, whose file is
# written in a blink once drawn, is either absent or whole.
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
# A script's background job starts with SIGINT ignored, which the program
# keeps; Ctrl-C at a terminal reaches a program that does not ignore it, as
# env --default-signal makes it here.
# On a loaded machine the picture's temporary file may come and go between two
# looks: such a run interrupted nothing, so it is made again (five at most).
interrompre() {
  local nom=$1 option=$2 vu=0 status essai
  for essai in 1 2 3 4 5; do
    rm -f "$nom"
    env --default-signal=INT "$porkchop" Terre Mars --depart 2026-01-01/2028-12-31 --duree 100/1500 "$option" "$nom" >/dev/null 2>err &
    local pid=$!
    for _ in $(seq 1 600); do
      if compgen -G ".$nom.*" >/dev/null; then kill -INT "$pid"; vu=1; break; fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    wait "$pid"
    status=$?
    [ "$vu" = 1 ] && break
  done
  [ "$vu" = 1 ] || { echo "FAIL $nom: the temporary file was never seen (status $status)"; failed=1; }
  local restes
  restes=$(compgen -G ".$nom.*")
  [ -z "$restes" ] || { echo "FAIL $nom: left behind: $restes"; failed=1; }
  case $nom in
    *.csv) [ ! -e "$nom" ] || { echo "FAIL $nom: an interrupted table was renamed into place"; failed=1; } ;;
    *.pdf) [ ! -e "$nom" ] || [ "$(tail -c 6 "$nom" | tr -d '\n')" = "%%EOF" ] ||
             { echo "FAIL $nom: a half-written picture"; failed=1; } ;;
  esac
}
interrompre table.csv --csv
interrompre image.pdf --image

# A run that ignores SIGHUP (nohup) keeps ignoring it while the table is
# written: the hang-up changes nothing, the table is written whole.
(trap '' HUP; exec "$porkchop" Terre Mars --depart 2026-01-01/2028-12-31 --duree 100/1500 --csv nohup.csv) \
  >/dev/null 2>err &
pid=$!
for _ in $(seq 1 600); do
  if compgen -G ".nohup.csv.*" >/dev/null; then kill -HUP "$pid"; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
wait "$pid"
status=$?
[ "$status" = 0 ] || { echo "FAIL nohup.csv: status $status after SIGHUP, $(cat err)"; failed=1; }
[ -s nohup.csv ] && [ "$(tail -c 1 nohup.csv | od -An -c | tr -d ' ')" = '\n' ] ||
  { echo "FAIL nohup.csv: the table is missing or cut"; failed=1; }
[ -z "$(compgen -G ".nohup.csv.*")" ] || { echo "FAIL nohup.csv: temporary file left"; failed=1; }
exit $failed
