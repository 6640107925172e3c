#!/usr/bin/env bash
# Runs of the window program that add the same voyage to one results file at
# the same moment: after each round the file holds its old content followed
# by exactly one whole block per run, and every run ends normally.
#
#   ajouts_simultanes.sh PROGRAM BLOCK_FILE [RUNS] [ROUNDS]
#
# BLOCK_FILE is the approved block of the voyage typed below (the results
# file of the transcript voyage_soleil_elliptique).
set -u
program=$(realpath "$1")
bloc=$(realpath "$2")
runs=${3:-20}
rounds=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

printf 'ancien voyage\r\n' >voyages.txt
cp voyages.txt attendu
printf 'ko\nVers Mars\nTerre\nMars\n1\n149597870\n0\n0\n-100000000\n200000000\n0\n1\n0\n250\nkvoyages.txt\no\n2\nkkkkkkkn\nk' >entree

failed=0
for round in $(seq "$rounds"); do
  # Every run waits for the start file, made once all are started.
  rm -f depart
  pids=()
  for i in $(seq "$runs"); do
    (while [ ! -e depart ]; do sleep 0.01; done
     timeout 60 "$program" <entree >"ecran$i" 2>&1; echo $? >"statut$i") &
    pids+=($!)
  done
  sleep 0.2
  : >depart
  wait "${pids[@]}"
  rm -f depart
  for i in $(seq "$runs"); do
    cat "$bloc" >>attendu
    s=$(cat "statut$i")
    if [ "$s" != 0 ]; then echo "round $round, run $i: exit status $s"; failed=1; fi
    if grep -q 'ERREUR' "ecran$i"; then echo "round $round, run $i: write error shown"; failed=1; fi
  done
  if ! cmp -s attendu voyages.txt; then
    echo "round $round: $(stat -c %s voyages.txt) bytes, expected $(stat -c %s attendu) (old content and $((round * runs)) blocks)"
    failed=1
    break
  fi
done
leftover=$(ls | grep -v -x -e voyages.txt -e attendu -e entree -e 'ecran[0-9]*' -e 'statut[0-9]*')
if [ -n "$leftover" ]; then echo "files left beside the results file: $leftover"; failed=1; fi
exit $failed
