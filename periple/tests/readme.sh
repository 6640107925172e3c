#!/usr/bin/env bash
# The README's periple command, run as written there (after its build step)
# from a fresh folder that sees the source's periple/ folder: it succeeds,
# prints the summary the README shows, byte for byte, and writes the
# picture, the table and the record it names — the picture the same bytes
# as the one the README shows, the table and the record of the SHA-256
# below. Where the pictures' font files are missing the picture is not
# compared and, all else right, the test is skipped (77) naming them.
#
#   readme.sh PERIPLE README SOURCE_DIR
set -u
periple=$(realpath "$1")
readme=$(realpath "$2")
source=$(realpath "$3")
source "$source/tests/support/polices.sh"
image=$source/periple/doc/cassini1.png
# SHA-256 of cassini1.csv and cassini1.json, the table and the record of the
# README's command.
sha256_csv=c503bd6d575901b228c3da3920ed69be018698520b2959aeecab840953530f5b
sha256_json=74d00050f26be43a90a831e607c9ffe401f399247cf979d1b12a7879485b6122
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# In one pass: the command after the build step, then the first block of
# text that follows it, the summary it prints.
awk -v commande="$work/commande" -v attendu="$work/attendu" '
  !vu && index($0, "--target periple && ./build/default/periple/periple ") {
    sub(/.*[.]\/build\/default\/periple\/periple /, ""); print > commande; vu = 1; next }
  vu && /^```$/ { if (dedans) exit; dedans = 1; next }
  dedans { print > attendu }' "$readme"
[ -s "$work/commande" ] || { echo "FAIL: no periple command in the README"; exit 1; }
[ -s "$work/attendu" ] || fail "no summary block after the README's command"
read -r -a args <"$work/commande"
ln -s "$source/periple" "$work/periple"

(cd "$work" && "$periple" "${args[@]}" >sortie 2>erreur)
status=$?
[ "$status" = 0 ] || { fail "status $status"; cat "$work/erreur"; }
diff -u --label README --label periple "$work/attendu" "$work/sortie" || fail "summary differs from the README"
[ ! -s "$work/erreur" ] || { fail "standard error:"; cat "$work/erreur"; }
manquantes=$(polices_manquantes)
[ -n "$manquantes" ] || cmp -s "$work/cassini1.png" "$image" ||
  fail "cassini1.png differs from $image: $(cmp "$work/cassini1.png" "$image" 2>&1)"
somme=$(sha256sum "$work/cassini1.csv" | cut -d' ' -f1)
[ "$somme" = "$sha256_csv" ] || fail "cassini1.csv SHA-256 $somme, expected $sha256_csv"
somme=$(sha256sum "$work/cassini1.json" | cut -d' ' -f1)
[ "$somme" = "$sha256_json" ] || fail "cassini1.json SHA-256 $somme, expected $sha256_json"
[ "$failed" = 1 ] || [ -z "$manquantes" ] || { echo "SKIP: cassini1.png not compared, $manquantes"; exit 77; }
exit $failed
