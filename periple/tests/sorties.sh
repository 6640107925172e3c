#!/usr/bin/env bash
# The outputs of the tour program run as a user would: the record of
# Cassini 1 written as picture, CSV and JSON beside its summary, the same
# bytes on a second run; targets refused before anything is computed
# (status 2, one French line, no summary, no file); files that cannot be
# written (a limit on file size) reported one line each, status 1, the
# summary still printed and no temporary file left.
#
#   sorties.sh PERIPLE MISSIONS_DIR
set -u
periple=$(realpath "$1")
missions=$(realpath "$2")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir dossier lecture
failed=0
fail() { echo "FAIL: $*"; failed=1; }

c1=$missions/cassini1.toml
record=-789.8117,158.302027105278,449.385873819743,54.7489684339665,1024.36205846918,4552.30796805542

# The files of the folder but those the script keeps there.
autres() { ls -A | grep -v -x -e out -e err -e dossier -e lecture "$@"; }

# All three, twice: status 0, the summary, nothing on standard error, the
# same bytes each time, nothing else left.
for n in 1 2; do
  "$periple" "$c1" --evaluer "$record" --image "t$n.png" --csv="t$n.csv" --json "t$n.json" >out 2>err
  status=$?
  [ "$status" = 0 ] || fail "run $n: status $status: $(cat err)"
  [ ! -s err ] || fail "run $n: standard error: $(cat err)"
  grep -q '^Objectif : 4.9307 km/s$' out || fail "run $n: no objective in the summary"
done
for f in png csv json; do
  [ -s "t1.$f" ] || fail "t1.$f not written"
  cmp -s "t1.$f" "t2.$f" || fail "t1.$f and t2.$f differ"
done
[ "$(head -c 8 t1.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "t1.png is not a PNG"
[ "$(head -n 1 t1.csv)" = "evenement,date_utc,mjd2000,corps,dv_km_s,vinf_entree_km_s,vinf_sortie_km_s,altitude_km,rayon_pericentre_km,angle_deviation_deg,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s" ] ||
  fail "t1.csv header: $(head -n 1 t1.csv)"
[ "$(wc -l <t1.csv)" = 7 ] || fail "t1.csv: $(wc -l <t1.csv) lines, 7 expected (header, 6 events)"
grep -q '"objectif": {' t1.json || fail "t1.json has no objective"
left=$(autres -e 't[12].png' -e 't[12].csv' -e 't[12].json')
[ -z "$left" ] || fail "files left: $left"
rm -f t1.* t2.*

# refuse NAME EXPECTED_LINE ARGS...: status 2, one line, nothing computed
# (no summary) and nothing written.
refuse() {
  local name=$1 want=$2
  shift 2
  "$periple" "$c1" --evaluer "$record" "$@" </dev/null >out 2>err
  local status=$?
  [ "$status" = 2 ] || fail "$name: status $status"
  [ ! -s out ] || fail "$name: standard output: $(head -n 1 out)"
  [ "$(wc -l <err)" = 1 ] && [ "$(cat err)" = "periple : $want" ] ||
    { fail "$name: $(cat err)"; echo "   wanted: periple : $want"; }
  local extra
  extra=$(autres)
  [ -z "$extra" ] || fail "$name: files left: $extra"
}
refuse extension "image « t.gif » : extension .png, .svg ou .pdf attendue" --image t.gif --csv t.csv
refuse dossier "fichier CSV « dossier » est un dossier" --csv dossier
refuse dossier_json "fichier JSON « dossier/ » est un dossier" --json dossier/
refuse peripherique "fichier JSON « /dev/full » n'est pas un fichier ordinaire" --json /dev/full
refuse dossier_absent "image « absent/t.svg » : le dossier « absent » n'existe pas" --image absent/t.svg
refuse meme_fichier "--csv et --json nomment le même fichier « ./t.txt »" --csv t.txt --json ./t.txt
refuse valeur_manquante "option --image : valeur manquante" --image
refuse nom_vide "option --csv : nom de fichier vide" --csv=
refuse deux_fois "option --json donnée deux fois" --json a.json --json b.json
# A folder that may not be written (the superuser may write anywhere).
chmod a-w lecture
if [ "$(id -u)" != 0 ]; then
  refuse lecture_seule "fichier CSV « lecture/t.csv » : pas le droit d'écrire dans le dossier « lecture »" \
    --csv lecture/t.csv
fi
chmod u+w lecture

# Writes that fail (no byte may be written past a size limit of 0): one
# line per file, status 1, the summary printed, no temporary file left.
erreurs=$( (ulimit -f 0; exec "$periple" "$c1" --evaluer "$record" --image t.png --csv t.csv --json t.json 2>&1 >/dev/null) )
status=$?
[ "$status" = 1 ] || fail "size limit: status $status"
attendu="periple : impossible d'écrire « t.png » : fichier trop grand pour la limite de taille
periple : impossible d'écrire « t.csv » : fichier trop grand pour la limite de taille
periple : impossible d'écrire « t.json » : fichier trop grand pour la limite de taille"
[ "$erreurs" = "$attendu" ] || fail "size limit: standard error: $erreurs"
summary=$( (ulimit -f 0; exec "$periple" "$c1" --evaluer "$record" --json t.json 2>/dev/null) )
grep -q '^Objectif : 4.9307 km/s$' <<<"$summary" || fail "size limit: no summary"
left=$(autres)
[ -z "$left" ] || fail "size limit: files left: $left"

# The help names the three options.
for option in --image --csv --json; do
  "$periple" --help | grep -q -- "^  $option " || fail "--help does not give $option"
done
exit $failed
