#!/bin/bash
# The pictures do not depend on the fonts or the fontconfig rules of the
# machine: a results file drawn as PNG and as SVG gives the same bytes as
# under a fontconfig configuration that hides the DejaVu folder, maps the
# name "DejaVu Sans" to another family and sets full hinting, no
# antialiasing and a subpixel order, all of which would change the text of
# a face chosen by fontconfig. Skipped (77) where the font files lack.
#   polices_etrangeres.sh DESSIN FICHIER
set -u
dessin=$(realpath "$1") fichier=$(realpath "$2")
source "$(dirname "$0")/../../tests/support/polices.sh"
exiger_polices
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
cp "$fichier" "$dossier/mission.txt"
cd "$dossier" || exit 1
cat >hostile.conf <<'FIN'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <test name="family"><string>DejaVu Sans</string></test>
    <edit name="family" mode="assign" binding="strong"><string>Liberation Sans</string></edit>
  </match>
  <match target="font">
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
  </match>
  <selectfont><rejectfont><glob>/usr/share/fonts/truetype/dejavu/*</glob></rejectfont></selectfont>
</fontconfig>
FIN
failed=0
for format in png svg; do
  "$dessin" mission.txt --image "ici.$format" >/dev/null || { echo "FAIL: dessin, $format"; failed=1; }
  FONTCONFIG_FILE=$PWD/hostile.conf "$dessin" mission.txt --image "hostile.$format" >/dev/null ||
    { echo "FAIL: dessin under the other configuration, $format"; failed=1; }
  cmp "ici.$format" "hostile.$format" || { echo "FAIL: the $format picture depends on fontconfig"; failed=1; }
done
exit $failed
