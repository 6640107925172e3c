#!/usr/bin/env bash
# The console program under an address-space limit (ulimit -v), saving the
# results file of a scripted mission: as a new file, over an existing file,
# and in place over a file with a second hard link. At every limit the run
# ends normally (0) or for want of memory (1, with the one line
# "solveur : mémoire insuffisante"), or the loader refuses it (127); never an
# abort (134) or a crash (139). The results file is then the former content,
# untouched, or the new one, whole (a new file: absent or whole), nothing is
# left beside it, and a run that ends 0 has saved.
#
#   memoire_limitee.sh PROGRAM MISSION_FOLDER SANITIZED
#
# MISSION_FOLDER is a transcript case that saves geo.txt (its input and its
# approved files/geo.txt). SANITIZED is ON under AddressSanitizer, which
# reserves far more address space than any limit here: the test is skipped.
set -u
programme=$(realpath "$1")
entree=$(realpath "$2/input")
attendu=$(realpath "$2/files/geo.txt")
case "${3:-OFF}" in
  ON|on|1|TRUE|true)
    echo "skipped: under AddressSanitizer the program reserves terabytes of address space"
    exit 77 ;;
esac

# Limits in KiB: a few wide ones, then every 16 KiB from 8 MiB down to where
# the loader itself fails (two refusals in a row), 1 MiB at the lowest. The
# narrow band where the program starts but its allocations fail lies just
# above the loader's need.
larges=(65536 32768 16384 12288)
pas=16
plus_haute_fine=8192
plus_basse=1024

ancien=$'mission précédente\n'
echecs=0
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# One run at `limite` KiB in a fresh folder, in the way `facon` (nouveau,
# remplace, lien); its exit status in `statut`; what is wrong on stderr,
# counted in `echecs`. Called in this shell, never in a subshell, so that
# both variables reach the caller.
essayer() {
  local facon=$1 limite=$2 etat restes
  rm -rf "$dossier/essai" && mkdir "$dossier/essai" && cd "$dossier/essai" || exit 1
  if [ "$facon" != nouveau ]; then printf '%s' "$ancien" >geo.txt; fi
  if [ "$facon" = lien ]; then ln geo.txt second_lien; fi
  (ulimit -v "$limite"; exec "$programme" <"$entree" >ecran 2>erreurs)
  statut=$?
  if [ ! -e geo.txt ]; then etat=absent
  elif cmp -s geo.txt "$attendu"; then etat=nouveau
  elif [ "$(cat geo.txt; echo x)" = "${ancien}x" ]; then etat=ancien
  else etat="ni l'ancien ni le nouveau ($(stat -c %s geo.txt) octets)"; fi
  restes=$(ls -A | grep -v -x -e geo.txt -e second_lien -e ecran -e erreurs | tr '\n' ' ')
  local cas="$facon à $limite Kio"
  case $statut in
    0|1|127) ;;
    *) echo "$cas : statut $statut ($(head -c 200 erreurs))" >&2; echecs=$((echecs + 1)) ;;
  esac
  if [ "$facon" = nouveau ] && [ "$etat" = ancien ]; then etat="ni l'ancien ni le nouveau"; fi
  if [ "$facon" != nouveau ] && [ "$etat" = absent ]; then etat="effacé"; fi
  case $etat in
    absent|ancien|nouveau) ;;
    *) echo "$cas : fichier $etat" >&2; echecs=$((echecs + 1)) ;;
  esac
  if [ "$statut" = 0 ] && [ "$etat" != nouveau ]; then
    echo "$cas : statut 0 mais fichier $etat" >&2; echecs=$((echecs + 1))
  fi
  if [ "$statut" = 1 ] && [ "$(cat erreurs)" != "solveur : mémoire insuffisante" ]; then
    echo "$cas : statut 1, sortie d'erreur « $(head -c 200 erreurs) »" >&2; echecs=$((echecs + 1))
  fi
  if [ -n "$restes" ]; then echo "$cas : restes $restes" >&2; echecs=$((echecs + 1)); fi
  if [ "$facon" = lien ] && ! [ geo.txt -ef second_lien ]; then
    echo "$cas : le second lien ne désigne plus le fichier" >&2; echecs=$((echecs + 1))
  fi
  cd "$dossier" || exit 1
}

for facon in nouveau remplace lien; do
  vus=""  # statuses met, to show that the scan crossed the band
  for limite in "${larges[@]}"; do
    essayer "$facon" "$limite"
    vus+=" $statut"
  done
  refus=0
  for ((limite = plus_haute_fine; limite >= plus_basse && refus < 2; limite -= pas)); do
    essayer "$facon" "$limite"
    vus+=" $statut"
    if [ "$statut" = 127 ]; then refus=$((refus + 1)); else refus=0; fi
  done
  # The scan must have run the whole dialogue somewhere and gone down to
  # the loader's refusal; otherwise it tested nothing of the band between.
  if [[ " $vus " != *" 0 "* ]]; then echo "$facon : aucune limite n'a laissé finir le dialogue" >&2; echecs=$((echecs + 1)); fi
  if [ "$refus" -lt 2 ]; then echo "$facon : le chargeur n'a échoué à aucune limite" >&2; echecs=$((echecs + 1)); fi
  echo "$facon : statuts vus :$(tr ' ' '\n' <<<"$vus" | sort -u | tr '\n' ' ')"
done
exit $((echecs > 0))
