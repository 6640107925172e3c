# Shared by the tests of output files: how porkchop and dessin are run, a
# reference output of each, and the checks of a folder.
#
# Sourced first; the programs' paths are then set (absolute paths) and
# dossier_de_travail called.

# Makes a fresh working folder, removed at exit, and goes into it.
dossier_de_travail() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit 1
}

# The command that writes NAME as the program PROG does (arguments after
# the program).
commande() {
  local prog=$1 nom=$2
  case $prog in
    porkchop) echo "$porkchop Terre Mars --depart 2026-08-01/2026-11-30 --duree 150/400 --csv $nom" ;;
    dessin) echo "$dessin $geo --image $nom" ;;
  esac
}

# The extension of the output PROG writes.
extension() { case $1 in porkchop) echo csv ;; dessin) echo svg ;; esac; }

# reference PROG: writes reference.EXT, the output of a plain run.
reference() {
  local prog=$1 ext
  ext=$(extension "$prog")
  $(commande "$prog" "$PWD/reference.$ext") >/dev/null 2>err || { echo "FAIL $prog: no reference: $(cat err)"; exit 1; }
}

# caches DOSSIER: the hidden files left in DOSSIER, one a line.
caches() { find "$1" -maxdepth 1 -name '.*' ! -name . ! -name .. -printf '%f\n'; }
