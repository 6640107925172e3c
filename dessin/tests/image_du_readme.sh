#!/bin/bash
# Draws a results file as the README does, `dessin FICHIER --image NOM.png`
# in a fresh folder holding a copy of it, and compares the picture's pixels,
# decoded by MEMES_PIXELS, with those of the one the README shows; skipped
# (77) where the pictures' font files are missing, naming them.
#   image_du_readme.sh DESSIN FICHIER IMAGE_DU_README MEMES_PIXELS
set -eu
dessin=$1 fichier=$2 attendue=$3 memes_pixels=$4
source "$(dirname "$0")/../../tests/support/polices.sh"
exiger_polices
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp "$fichier" "$dossier/"
cd "$dossier"
image=$(basename "$attendue")
"$dessin" "$(basename "$fichier")" --image "$image" >/dev/null
"$memes_pixels" "$image" "$attendue"
