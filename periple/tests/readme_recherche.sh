#!/usr/bin/env bash
# The README's search of Cassini 1, run as written there in a fresh folder:
# a fixed seed and number of islands give the summary the README shows, byte
# for byte, and the picture it shows, whatever the number of threads. Where
# the pictures' font files are missing the picture is not compared and, all
# else right, the test is skipped (77) naming them.
#
#   readme_recherche.sh PERIPLE README SOURCES
set -u
periple=$(realpath "$1")
readme=$(realpath "$2")
sources=$(realpath "$3")
source "$sources/tests/support/polices.sh"
manquantes=$(polices_manquantes)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

commande=$(grep -m1 -- './build/default/periple/periple periple/missions/cassini1.toml --graine' "$readme")
[ -n "$commande" ] || { echo "FAIL: no search command in the README"; exit 1; }
read -r -a args <<<"${commande#*./build/default/periple/periple }"
# The block that follows the command.
awk -v c="$commande" '$0 == c { vu = 1; next }
     vu && /^```$/ { if (dedans) exit; dedans = 1; next }
     dedans { print }' "$readme" >"$work/attendu"
[ -s "$work/attendu" ] || { echo "FAIL: no output block after the README's search command"; exit 1; }

mkdir -p "$work/periple"
ln -s "$sources/periple/missions" "$work/periple/missions"
for fils in 1 4; do
  (cd "$work" && "$periple" "${args[@]}" --fils "$fils" >sortie 2>erreur)
  status=$?
  [ "$status" = 0 ] || { echo "FAIL: status $status with --fils $fils"; cat "$work/erreur"; failed=1; }
  diff -u --label README --label periple "$work/attendu" "$work/sortie" ||
    { echo "FAIL: summary with --fils $fils differs from the README"; failed=1; }
  [ -n "$manquantes" ] || cmp -s "$work/cassini1-recherche.png" "$sources/periple/doc/cassini1-recherche.png" ||
    { echo "FAIL: the picture with --fils $fils differs from periple/doc/cassini1-recherche.png"; failed=1; }
done
[ "$failed" = 1 ] || [ -z "$manquantes" ] ||
  { echo "SKIP: cassini1-recherche.png not compared, $manquantes"; exit 77; }
exit $failed
