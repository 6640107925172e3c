#!/usr/bin/env bash
# The command line's refusals, run as a user would: each gets status 2, one
# line on standard error that starts with "porkchop : " and says what is
# wrong, nothing on standard output and no file written.
#
#   ligne_de_commande.sh PORKCHOP
set -u
porkchop=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir dossier dossier.png
mkfifo tube
failed=0

# refuse NAME EXPECTED_LINE ARGS...
refuse() {
  local name=$1 want=$2
  shift 2
  "$porkchop" "$@" </dev/null >out 2>err
  local status=$?
  [ "$status" = 2 ] || { echo "FAIL $name: status $status"; failed=1; }
  [ ! -s out ] || { echo "FAIL $name: standard output: $(cat out)"; failed=1; }
  [ "$(wc -l <err)" = 1 ] || { echo "FAIL $name: not one line on standard error:"; cat err; failed=1; }
  [ "$(cat err)" = "porkchop : $want" ] || { echo "FAIL $name: $(cat err)"; echo "   wanted: porkchop : $want"; failed=1; }
  local extra
  extra=$(ls -A | grep -v -x -e out -e err -e dossier -e dossier.png -e tube)
  [ -z "$extra" ] || { echo "FAIL $name: files left: $extra"; failed=1; }
}

ok='Terre Mars --depart 2026-09-01/2026-09-05 --duree 200/210'
# shellcheck disable=SC2086
refuse corps_inconnu "corps inconnu « Pluton » : les corps connus sont Mercure, Vénus, Terre, Mars, Jupiter, Saturne, Uranus, Neptune, ou NOM=a,e,i,Ω,ω,M,ÉPOQUE pour un petit corps" \
  Terre Pluton --depart 2026-09-01/2026-09-05 --duree 200/210
refuse date_inexistante "la date « 2026-02-30 » n'existe pas" Terre Mars --depart 2026-02-30/2026-03-05 --duree 200/210
refuse fenetre_inversee "la fenêtre de départ finit avant de commencer" Terre Mars --depart 2026-09-05/2026-09-01 --duree 200/210
refuse pas_nul "option --pas : le pas doit être un nombre de jours positif" $ok --pas 0
refuse duree_demesuree "la dernière arrivée est hors de la période des éphémérides (1900-01-01 à 2100-12-31)" \
  Terre Mars --depart 2026-09-01/2026-09-05 --duree 1e300/1e300
refuse grille_trop_grande "grille trop grande : 4 001 départs × 10 001 arrivées = 40 014 001 cellules demandées (au plus 20 000 000)" \
  Terre Mars --depart 2026-01-01/2026-01-21 --duree 100/150 --pas 0.005
refuse csv_dossier "fichier CSV « dossier » est un dossier" $ok --csv dossier
refuse csv_tube "fichier CSV « tube » n'est pas un fichier ordinaire" $ok --csv tube
refuse csv_sans_dossier "fichier CSV « absent/a.csv » : le dossier « absent » n'existe pas" $ok --csv absent/a.csv
refuse image_extension "image « a.gif » : extension .png, .svg ou .pdf attendue" $ok --image a.gif
refuse image_un_seul_depart "--image : le graphique demande au moins deux dates de départ et deux durées, la grille en a 1 × 11" \
  Terre Mars --depart 2026-09-01/2026-09-01 --duree 200/210 --image a.png
refuse image_une_seule_arrivee "--image : le graphique demande au moins deux dates de départ et deux dates d'arrivée, la grille en a 5 × 1" \
  Terre Mars --depart 2026-09-01/2026-09-05 --arrivee 2027-04-01/2027-04-01T12:00 --image a.svg
refuse image_dossier "image « dossier.png » est un dossier" $ok --image dossier.png
refuse option_inconnue "option inconnue « --vite »" $ok --vite
refuse json_dossier "fichier JSON « dossier » est un dossier" $ok --json dossier
refuse minima_dossier "fichier CSV des minima « dossier » est un dossier" $ok --csv-minima dossier
refuse origine_sans_terre "--origine barycentre-terre-lune : la Terre n'est ni le corps de départ ni celui d'arrivée" \
  Mars Vénus --depart 2026-09-01/2026-09-05 --duree 200/210 --origine barycentre-terre-lune
# A small body too far for an arc from a planet to keep the planet's place
# in its rounding.
for a in 1e16 1e20 1e25; do
  refuse "petit_corps_a_$a" "élément orbital a : le demi-grand axe doit être d'au plus 1 000 000 ua (au-delà, un arc de Lambert depuis une planète perd sa position dans les arrondis)" \
    Terre "X=$a,0.1,10,80,73,95,2026-01-01" --depart 2026-01-01/2026-01-05 --duree 100/110
done
long=$(printf 'a%.0s' $(seq 1 256))
refuse nom_trop_long "option --json : nom de fichier trop long (261 octets, au plus 255)" $ok --json "$long.json"
refuse contours_inconnus "option --contours : « vitesse » n'est pas une famille de lignes (c3, vinf, dla, duree)" \
  $ok --contours c3,vitesse

# A summary that cannot reach standard output is a failure, not a success.
"$porkchop" $ok >/dev/full 2>err
status=$?
[ "$status" = 1 ] && [ "$(cat err)" = "porkchop : impossible d'écrire le résumé sur la sortie standard" ] ||
  { echo "FAIL sortie_pleine: status $status, $(cat err)"; failed=1; }

"$porkchop" --help >/dev/full 2>err
status=$?
[ "$status" = 1 ] && [ "$(cat err)" = "porkchop : impossible d'écrire sur la sortie standard" ] ||
  { echo "FAIL aide_sortie_pleine: status $status, $(cat err)"; failed=1; }

# Angles of a small body given with whole turns, or with very many:
# the same summary, byte for byte, as the angles reduced to one turn
# (fmod(1e308, 360) = 296).
petit_corps() {
  "$porkchop" Terre "X=2.7675,0.0785,10.59,$1,$2,$3,2026-01-01" --depart 2026-01-01/2026-01-20 --duree 300/330 --pas 5
}
petit_corps 296 296 296 >reduit 2>/dev/null
for angles in "1e308 296 296" "296 1e308 296" "296 296 1e308" "1e308 1e308 1e308" "656 -424 1016"; do
  # shellcheck disable=SC2086
  petit_corps $angles >donne 2>err
  status=$?
  [ "$status" = 0 ] && cmp -s donne reduit && grep -q 'C3 minimal' reduit ||
    { echo "FAIL angles_reduits ($angles): status $status, $(cat err)"; diff reduit donne | head -5; failed=1; }
done
rm -f donne reduit

# Windows against both ends of the ephemerides' period: the minima found
# on a window's first or last date are printed, the minutes about them
# never read outside the period.
for fenetre in "--depart 1900-01-01 --duree 100/300" "--depart 2100-01-01 --arrivee 2100-06-01/2100-12-31"; do
  # shellcheck disable=SC2086
  "$porkchop" Terre Mars $fenetre --pas 2 >out 2>err
  status=$?
  [ "$status" = 0 ] && [ ! -s err ] && grep -q 'C3 minimal' out ||
    { echo "FAIL bouts_de_la_periode ($fenetre): status $status, $(cat err)"; failed=1; }
done
rm -f out err

# Help and version answer on standard output with status 0, whatever else is there.
"$porkchop" Terre --help >out 2>err
[ $? = 0 ] && grep -q '^Usage : porkchop DEPART ARRIVEE' out && [ ! -s err ] || { echo "FAIL --help"; failed=1; }
# The help follows the language of messages: French for a French locale and
# for C, English for another; LC_ALL first, then LC_MESSAGES, then LANG.
for cas in "fr LC_ALL=C" "fr LC_ALL= LC_MESSAGES=fr_FR.UTF-8 LANG=en_US.UTF-8" "en LC_ALL=en_US.UTF-8" \
           "en LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8"; do
  read -r langue variables <<<"$cas"
  # shellcheck disable=SC2086
  env $variables "$porkchop" --help >out 2>err
  status=$?
  titre=$([ "$langue" = fr ] && echo 'Options :' || echo 'Options:')
  [ "$status" = 0 ] && grep -qx "$titre" out && [ ! -s err ] ||
    { echo "FAIL --help ($variables): status $status, no \"$titre\""; failed=1; }
done
"$porkchop" -V >out 2>err
[ $? = 0 ] && grep -Eq '^porkchop [0-9]+\.[0-9]+\.[0-9]+$' out && [ ! -s err ] || { echo "FAIL -V"; failed=1; }
exit $failed
