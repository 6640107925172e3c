#!/usr/bin/env bash
# The command line's refusals, run as a user would: each gets its status (2
# for a usage error or a mission refused), one line on standard error that
# starts with "periple : " and says what is wrong, nothing on standard
# output; then the help in the locale's language and the version.
#
#   ligne_de_commande.sh PERIPLE MISSIONS_DIR
set -u
periple=$(realpath "$1")
missions=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

# refuse NAME STATUS EXPECTED_LINE ARGS...
refuse() {
  local name=$1 want_status=$2 want=$3
  shift 3
  "$periple" "$@" </dev/null >out 2>err
  local status=$?
  [ "$status" = "$want_status" ] || { echo "FAIL $name: status $status"; failed=1; }
  [ ! -s out ] || { echo "FAIL $name: standard output: $(cat out)"; failed=1; }
  [ "$(wc -l <err)" = 1 ] || { echo "FAIL $name: not one line on standard error:"; cat err; failed=1; }
  [ "$(cat err)" = "periple : $want" ] || { echo "FAIL $name: $(cat err)"; echo "   wanted: periple : $want"; failed=1; }
}

c1=$missions/cassini1.toml
record=-789.8117,158.302027105278,449.385873819743,54.7489684339665,1024.36205846918,4552.30796805542
printf 'nom = "Essai"\nmodele = "mga"\nmodele_corps = "gtop"\nsequence = ["Terre", "Pluton"]\n' >pluton.toml

refuse sans_argument 2 "il faut nommer le fichier de mission (periple MISSION.toml [--evaluer x1,x2,…])"
refuse option_inconnue 2 "option inconnue « --vite »" "$c1" --vite
refuse mission_absente 2 "absente.toml : fichier de mission illisible" absente.toml --evaluer 1
refuse mission_refusee 2 "pluton.toml:4 : clé « sequence[2] » : corps inconnu « Pluton » (planètes du modèle gtop : Mercure, Vénus, Terre, Mars, Jupiter, Saturne, ou un petit corps de [[petits_corps]])" \
  pluton.toml --evaluer 1,2
refuse longueur 2 "5 valeurs données, 6 attendues : t0,T1,T2,T3,T4,T5" "$c1" --evaluer -789.8,158.3,449.4,54.7,1024.4
refuse hors_bornes 2 "T4 = 300 hors de ses bornes [400, 2000]" "$c1" --evaluer -789.8,158.3,449.4,54.7,300,4552.3
refuse illisible 2 "--evaluer : valeur 3 illisible « 449.4.1 »" "$c1" "--evaluer=-789.8,158.3,449.4.1,54.7"
refuse illisible_2 2 "--evaluer : valeur 2 illisible « x »" "$c1" --evaluer -789.8,x

# A summary that cannot reach standard output is a failure, not a success.
"$periple" "$c1" --evaluer "$record" >/dev/full 2>err
status=$?
[ "$status" = 1 ] && [ "$(cat err)" = "periple : impossible d'écrire le résumé sur la sortie standard" ] ||
  { echo "FAIL sortie_pleine: status $status, $(cat err)"; failed=1; }

# The help in French under a French locale or none, in English otherwise.
[ "$(LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8 "$periple" --help | head -1)" = "Usage : periple MISSION.toml [OPTIONS DE RECHERCHE]" ] ||
  { echo "FAIL aide_francaise"; failed=1; }
[ "$(LC_ALL= LC_MESSAGES= LANG= "$periple" -h | head -1)" = "Usage : periple MISSION.toml [OPTIONS DE RECHERCHE]" ] ||
  { echo "FAIL aide_sans_locale"; failed=1; }
[ "$(LC_ALL=en_US.UTF-8 "$periple" --help | head -1)" = "Usage: periple MISSION.toml [SEARCH OPTIONS]" ] ||
  { echo "FAIL aide_anglaise"; failed=1; }
version=$("$periple" -V)
[[ "$version" =~ ^periple\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL version: $version"; failed=1; }

exit $failed
