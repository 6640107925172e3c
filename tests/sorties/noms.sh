#!/usr/bin/env bash
# Output names against the system's limits: a name that fits the folder's
# limit (255 bytes here) is written, although its hidden temporary file's
# name (".NAME.PID.N") is longer; a longer one, or a path beyond PATH_MAX, is
# refused before anything is computed — porkchop and periple with status 2
# and no summary, dessin with its status 1 of an image that cannot be
# written, before any picture is drawn — with a French line naming the file.
#
#   noms.sh PORKCHOP DESSIN GEO.TXT [PERIPLE MISSION.toml]
set -u
ici=$(dirname "$(realpath "$0")")
porkchop=$(realpath "$1") dessin=$(realpath "$2") geo=$(realpath "$3")
periple=${4:+$(realpath "$4")} mission=${5:+$(realpath "$5")}
source "$ici/commun.sh"
dossier_de_travail
failed=0

long() { printf "%${1}s" '' | tr ' ' n; }
# A folder deep enough that a short name completes a path of PATH_MAX bytes.
profond=$PWD
while [ $((${#profond} + 200)) -lt 4090 ]; do profond=$profond/$(long 199); mkdir "$profond"; done
au_bout=$(long $((4096 - ${#profond} - 1 - 4)))

# name: bytes of the last component given, accepted or refused.
cas=(
  "nom_de_252_octets|$PWD/$(long 248)|ecrit"
  "nom_de_255_octets|$PWD/$(long 251)|ecrit"
  "nom_de_256_octets|$PWD/$(long 252)|refuse"
  "nom_de_300_octets|$PWD/$(long 296)|refuse"
  "chemin_de_PATH_MAX|$profond/$au_bout|refuse"
)
for prog in porkchop dessin periple; do
  [ "$prog" != periple ] || [ -n "$periple" ] || { echo "SKIP periple: not built"; continue; }
  for ligne in "${cas[@]}"; do
    IFS='|' read -r nom chemin attendu <<<"$ligne"
    case $prog in
      porkchop) chemin=$chemin.csv; run=($(commande porkchop "$chemin")); refus=2 ;;
      dessin) chemin=$chemin.svg; run=($(commande dessin "$chemin")); refus=1 ;;
      periple) chemin=$chemin.csv; run=("$periple" "$mission" --evaluations 20 --fils 1 --csv "$chemin"); refus=2 ;;
    esac
    "${run[@]}" >out 2>err
    status=$?
    if [ "$attendu" = ecrit ]; then
      [ "$status" = 0 ] && [ -s "$chemin" ] || { echo "FAIL $prog $nom: status $status, $(cat err)"; failed=1; }
    else
      [ "$status" = "$refus" ] || { echo "FAIL $prog $nom: status $status, not $refus: $(head -c 300 err)"; failed=1; }
      grep -q "^$prog : .*trop long" err || { echo "FAIL $prog $nom: no French line: $(head -c 300 err)"; failed=1; }
      [ ! -s out ] || { echo "FAIL $prog $nom: computed before refusing: $(head -c 200 out)"; failed=1; }
      [ ! -e "$chemin" ] || { echo "FAIL $prog $nom: written"; failed=1; }
    fi
    rm -f "$chemin" 2>/dev/null
    for dossier in "$PWD" "$profond"; do
      restes=$(caches "$dossier")
      [ -z "$restes" ] || { echo "FAIL $prog $nom: left in $dossier: $restes"; failed=1; rm -f "$dossier"/.n*; }
    done
  done
done
exit $failed
