#!/usr/bin/env bash
# The README's porkchop command, run as written there (after its build step),
# in a fresh folder: it succeeds, prints the summary the README shows, byte
# for byte, and writes the picture and the table it names: the picture the
# same pixels as the one the README shows (MEMES_PIXELS compares them
# decoded), the table of the SHA-256 below. Where the pictures' font files
# are missing the picture is not compared and, all else right, the test is
# skipped (77) naming them.
#
#   readme.sh PORKCHOP README PICTURE MEMES_PIXELS
set -u
porkchop=$(realpath "$1")
readme=$(realpath "$2")
image=$(realpath "$3")
memes_pixels=$(realpath "$4")
source "$(dirname "$0")/../../tests/support/polices.sh"
# SHA-256 of mars2026.csv, the table of the README's command.
sha256_csv=9b49c317b21bd6a8742be4e57b5c316f77b2871f1af1ea65f4177687bc6a1c02
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

commande=$(grep -m1 -- '--target porkchop && ./build/default/porkchop/porkchop ' "$readme")
[ -n "$commande" ] || { echo "FAIL: no porkchop command in the README"; exit 1; }
read -r -a args <<<"${commande#*./build/default/porkchop/porkchop }"
awk '/prints the summary:/ { attendre = 1; next }
     attendre && /^```$/ { if (dedans) exit; dedans = 1; next }
     dedans { print }' "$readme" >"$work/attendu"

(cd "$work" && "$porkchop" "${args[@]}" >sortie 2>erreur)
status=$?
[ "$status" = 0 ] || { echo "FAIL: status $status"; cat "$work/erreur"; failed=1; }
diff -u --label README --label porkchop "$work/attendu" "$work/sortie" || { echo "FAIL: summary differs from the README"; failed=1; }
[ ! -s "$work/erreur" ] || { echo "FAIL: standard error:"; cat "$work/erreur"; failed=1; }
[ "$(head -c 8 "$work/mars2026.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  { echo "FAIL: mars2026.png is not a PNG"; failed=1; }
[ "$(head -n 1 "$work/mars2026.csv")" = "depart_utc,arrivee_utc,duree_j,type,tours,solution,c3_km2_s2,vinf_depart_km_s,dla_deg,rla_deg,vinf_arrivee_km_s,dv_total_km_s,dap_deg,angle_transfert_deg" ] ||
  { echo "FAIL: mars2026.csv header"; failed=1; }
# 153 departures × 401 durations, every cell with its arc, plus the header.
[ "$(wc -l <"$work/mars2026.csv")" = 61354 ] || { echo "FAIL: mars2026.csv rows: $(wc -l <"$work/mars2026.csv")"; failed=1; }
manquantes=$(polices_manquantes)
[ -n "$manquantes" ] || "$memes_pixels" "$work/mars2026.png" "$image" 2>"$work/pixels" ||
  { echo "FAIL: mars2026.png differs from $image: $(cat "$work/pixels")"; failed=1; }
somme=$(sha256sum "$work/mars2026.csv" | cut -d' ' -f1)
[ "$somme" = "$sha256_csv" ] || { echo "FAIL: mars2026.csv SHA-256 $somme, expected $sha256_csv"; failed=1; }
[ "$failed" = 1 ] || [ -z "$manquantes" ] || { echo "SKIP: mars2026.png not compared, $manquantes"; exit 77; }
exit $failed
