#!/usr/bin/env bash
# Ctrl-C (SIGINT) while a file is being written leaves no temporary file
# beside it, neither the table's nor the picture's, and no half file: the
# table is not there at all; the picture is either absent or whole.
# The signal is sent at a state the test has seen, not after a delay: once
# the temporary file shows beside the target the program is stopped
# (SIGSTOP, waited for until every thread shows it), the temporary file is
# looked for again while nothing moves, and only when it is still there,
# that is before the rename, the signal is sent and the program let go on
# (SIGCONT): the signal is then the first thing it meets.
#
#   interruption.sh PORKCHOP
set -u
porkchop=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

# arrete PID: true when every thread of PID is stopped (state T).
arrete() {
  local etat
  for etat in /proc/"$1"/task/*/stat; do
    [ -r "$etat" ] || return 1
    [[ $(<"$etat") =~ \)\ T ]] || return 1
  done
}

# pendant_l_ecriture NAME PID SIGNAL: sends SIGNAL to PID while its
# temporary file for NAME exists; true when it did, false when PID ended or
# wrote the file before it was caught.
pendant_l_ecriture() {
  local nom=$1 pid=$2 signal=$3
  while kill -0 "$pid" 2>/dev/null; do
    if compgen -G ".$nom.*" >/dev/null; then
      kill -STOP "$pid"
      until arrete "$pid"; do kill -0 "$pid" 2>/dev/null || return 1; sleep 0.01; done
      if compgen -G ".$nom.*" >/dev/null; then
        kill "-$signal" "$pid"
        kill -CONT "$pid"
        return 0
      fi
      kill -CONT "$pid"
      return 1
    fi
    sleep 0.02
  done
  return 1
}

# interrompre NAME OPTION: one run writing NAME, interrupted while writing it.
# A script's background job starts with SIGINT ignored, which the program
# keeps; Ctrl-C at a terminal reaches a program that does not ignore it, as
# env --default-signal makes it here. A run whose temporary file was not
# caught (the picture's is there for a short while) is made again.
interrompre() {
  local nom=$1 option=$2 vu=0 status essai
  for essai in $(seq 1 20); do
    rm -f "$nom"
    env --default-signal=INT "$porkchop" Terre Mars --depart 2026-01-01/2028-12-31 --duree 100/1500 "$option" "$nom" >/dev/null 2>err &
    local pid=$!
    pendant_l_ecriture "$nom" "$pid" INT && vu=1
    wait "$pid"
    status=$?
    [ "$vu" = 1 ] && break
  done
  [ "$vu" = 1 ] || { echo "FAIL $nom: the program was never caught writing it (status $status)"; failed=1; }
  [ "$status" = 130 ] || { echo "FAIL $nom: status $status after SIGINT, 130 expected"; failed=1; }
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
# written: the hang-up, sent while the table is being written, changes
# nothing, the table is written whole.
vu=0
for essai in $(seq 1 20); do
  rm -f nohup.csv
  (trap '' HUP; exec "$porkchop" Terre Mars --depart 2026-01-01/2028-12-31 --duree 100/1500 --csv nohup.csv) \
    >/dev/null 2>err &
  pid=$!
  pendant_l_ecriture nohup.csv "$pid" HUP && vu=1
  wait "$pid"
  status=$?
  [ "$vu" = 1 ] && break
done
[ "$vu" = 1 ] || { echo "FAIL nohup.csv: the program was never caught writing it"; failed=1; }
[ "$status" = 0 ] || { echo "FAIL nohup.csv: status $status after SIGHUP, $(cat err)"; failed=1; }
[ -s nohup.csv ] && [ "$(tail -c 1 nohup.csv | od -An -c | tr -d ' ')" = '\n' ] ||
  { echo "FAIL nohup.csv: the table is missing or cut"; failed=1; }
[ -z "$(compgen -G ".nohup.csv.*")" ] || { echo "FAIL nohup.csv: temporary file left"; failed=1; }
exit $failed
