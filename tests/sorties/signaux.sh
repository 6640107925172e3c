#!/usr/bin/env bash
# Signals while porkchop overwrites a file with two hard links, which it
# does in place, each sent at a state this script observes:
# - "ecriture": the hidden temporary file has appeared (the new content is
#   being written to it): the temporary file is removed, the target stays
#   the old file;
# - "copie": the target has begun to change (its size moves to the new one:
#   the complete copy is being put in place): the signal is held until the
#   target is whole, then acts; the target is the whole new file.
# In both, the program ends by the signal, both names still share one file,
# and no temporary file is left.
#
#   signaux.sh PORKCHOP
set -u
source "$(dirname "$(realpath "$0")")/commun.sh"
porkchop=$(realpath "$1")
dossier_de_travail
failed=0

grille=(Terre Mars --depart 2026-01-01/2028-12-31 --duree 100/1500)
"$porkchop" "${grille[@]}" --csv "$PWD/reference.csv" >/dev/null 2>err || { echo "FAIL no reference: $(cat err)"; exit 1; }

# observe ETAT: true once the state ETAT is seen.
observe() {
  case $1 in
    ecriture) compgen -G ".o.csv.*" >/dev/null ;;
    copie) [ "$(stat -c %s o.csv)" != 7 ] ;;
  esac
}

for etat in ecriture copie; do
  for signal in INT TERM HUP QUIT; do
    nom="$etat SIG$signal"
    vu=0
    # On a loaded machine a state may pass between two looks: the run is
    # made again then, five times at most.
    for essai in 1 2 3 4 5; do
      echo ancien >o.csv
      ln -f o.csv autre.csv
      # As at a terminal: a script's background job would ignore SIGINT.
      env --default-signal="$signal" "$porkchop" "${grille[@]}" --csv "$PWD/o.csv" >/dev/null 2>err &
      pid=$!
      while kill -0 "$pid" 2>/dev/null; do
        if observe "$etat"; then kill -"$signal" "$pid"; vu=1; break; fi
      done
      wait "$pid"
      status=$?
      rm -f core core.*
      [ "$vu" = 1 ] && break
    done
    [ "$vu" = 1 ] || { echo "FAIL $nom: the state was never seen (status $status)"; failed=1; continue; }
    attendu=$((128 + $(kill -l "$signal")))
    [ "$status" = "$attendu" ] || { echo "FAIL $nom: status $status, not $attendu: $(head -c 300 err)"; failed=1; }
    case $etat in
      ecriture) [ "$(cat o.csv)" = ancien ] || { echo "FAIL $nom: the target is not the old file"; failed=1; } ;;
      copie) cmp -s o.csv reference.csv || { echo "FAIL $nom: the target is not the whole new file"; failed=1; } ;;
    esac
    [ "$(stat -c %i o.csv)" = "$(stat -c %i autre.csv)" ] || { echo "FAIL $nom: the hard link was broken"; failed=1; }
    restes=$(compgen -G ".*.csv.*")
    [ -z "$restes" ] || { echo "FAIL $nom: left behind: $restes"; failed=1; rm -f .o.csv.*; }
  done
done
exit $failed
