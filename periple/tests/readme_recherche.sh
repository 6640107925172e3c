#!/usr/bin/env bash
# The README's search of Cassini 1 and its Pareto front, run as written
# there in a fresh folder: a fixed seed and number of islands give the
# summary the README shows, byte for byte, and the pictures it shows,
# whatever the number of threads. Where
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
# The README's Pareto front of Cassini 1, run as written: its picture, byte
# for byte, with one thread and with every thread.
front=$(grep -m1 -- './build/default/periple/periple periple/missions/cassini1.toml --objectifs' "$readme")
[ -n "$front" ] || { echo "FAIL: no front command in the README"; exit 1; }
read -r -a args <<<"${front#*./build/default/periple/periple }"
for fils in 1 15; do
  (cd "$work" && rm -f cassini1-front.png && "$periple" "${args[@]}" --fils "$fils" >sortie 2>erreur)
  status=$?
  [ "$status" = 0 ] && [ -s "$work/cassini1-front.csv" ] ||
    { echo "FAIL: front, status $status with --fils $fils"; cat "$work/erreur"; failed=1; }
  [ -n "$manquantes" ] || cmp -s "$work/cassini1-front.png" "$sources/periple/doc/cassini1-front.png" ||
    { echo "FAIL: the front's picture with --fils $fils differs from periple/doc/cassini1-front.png"; failed=1; }
done
[ "$failed" = 1 ] || [ -z "$manquantes" ] ||
  { echo "SKIP: cassini1-recherche.png not compared, $manquantes"; exit 77; }
exit $failed
