#!/usr/bin/env bash
# Links and owners of the outputs of porkchop and dessin, one table: a
# symbolic link is written through to its target and stays a link, a hard
# link keeps both names on the new content, another user's file keeps its
# owner (the runs as "nobody" need root: skipped, reported, otherwise). No
# temporary file is left.
#
#   liens.sh PORKCHOP DESSIN GEO.TXT
set -u
ici=$(dirname "$(realpath "$0")")
porkchop=$(realpath "$1") dessin=$(realpath "$2") geo=$(realpath "$3")
source "$ici/commun.sh"
dossier_de_travail
chmod 755 "$work"
failed=0
root=0
[ "$(id -u)" = 0 ] && root=1
[ "$root" = 1 ] || echo "SKIP the runs as another user: not root"

# One case: NAME, then the shell functions that prepare the folder d (giving
# the output's name in $cible), run the program and check the result.
# Each prepare_* sets: cible (name given to the program), fichier (the
# regular file that must hold the new content), and may set: lien (must stay
# a symbolic link), autre (a second hard link), proprietaire (owner expected
# after), sous (the command prefix to run as another user).
prepare_lien_relatif() { mkdir d/vrai; echo ancien >d/vrai/o.$ext; ln -s vrai/o.$ext d/l.$ext
  cible=d/l.$ext fichier=d/vrai/o.$ext lien=d/l.$ext; }
prepare_lien_absolu_en_chaine() { echo ancien >d/o.$ext; ln -s "$PWD/d/o.$ext" d/l1.$ext; ln -s l1.$ext d/l2.$ext
  cible=d/l2.$ext fichier=d/o.$ext lien=d/l2.$ext; }
prepare_lien_vers_un_absent() { ln -s nouveau.$ext d/l.$ext; cible=d/l.$ext fichier=d/nouveau.$ext lien=d/l.$ext; }
prepare_lien_dur() { echo ancien >d/o.$ext; ln d/o.$ext d/autre.$ext; cible=d/o.$ext fichier=d/o.$ext autre=d/autre.$ext; }
prepare_fichier_de_nobody_par_root() { echo ancien >d/o.$ext; chown 65534:65534 d/o.$ext
  cible=d/o.$ext fichier=d/o.$ext proprietaire=65534:65534; }
prepare_fichier_de_root_par_nobody() { echo ancien >d/o.$ext; chmod 666 d/o.$ext; chmod 777 d
  cible=d/o.$ext fichier=d/o.$ext proprietaire=0:0 sous="setpriv --reuid=65534 --regid=65534 --clear-groups"; }

cas_racine=(fichier_de_nobody_par_root fichier_de_root_par_nobody)
for prog in porkchop dessin; do
  ext=$(extension "$prog")
  reference "$prog"
  for cas in lien_relatif lien_absolu_en_chaine lien_vers_un_absent lien_dur "${cas_racine[@]}"; do
    if [ "$root" = 0 ] && [[ " ${cas_racine[*]} " == *" $cas "* ]]; then echo "SKIP $prog $cas: not root"; continue; fi
    rm -rf d && mkdir d
    cible='' fichier='' lien='' autre='' proprietaire='' sous=''
    "prepare_$cas"
    # shellcheck disable=SC2086
    $sous $(commande "$prog" "$PWD/$cible") >/dev/null 2>err
    status=$?
    nom="$prog $cas"
    [ "$status" = 0 ] || { echo "FAIL $nom: status $status, $(cat err)"; failed=1; continue; }
    [ -f "$fichier" ] && [ ! -L "$fichier" ] || { echo "FAIL $nom: $fichier is not a regular file"; failed=1; }
    cmp -s "$fichier" "reference.$ext" || { echo "FAIL $nom: $fichier does not hold the new content"; failed=1; }
    [ -z "$lien" ] || [ -L "$lien" ] || { echo "FAIL $nom: $lien is no longer a symbolic link"; failed=1; }
    if [ -n "$autre" ]; then
      cmp -s "$autre" "reference.$ext" || { echo "FAIL $nom: the other hard link kept the old content"; failed=1; }
      [ "$(stat -c %h "$fichier")" = 2 ] || { echo "FAIL $nom: $(stat -c %h "$fichier") links"; failed=1; }
    fi
    [ -z "$proprietaire" ] || [ "$(stat -c %u:%g "$fichier")" = "$proprietaire" ] ||
      { echo "FAIL $nom: owner $(stat -c %u:%g "$fichier"), not $proprietaire"; failed=1; }
    for dossier in d d/vrai; do
      [ -d "$dossier" ] || continue
      restes=$(caches "$dossier")
      [ -z "$restes" ] || { echo "FAIL $nom: left in $dossier: $restes"; failed=1; }
    done
  done
done
exit $failed
