# Sourced by installation.sh and paquet.sh: the files that an installation
# holds, the same in a temporary prefix and in the Debian package.
#
#   fichiers_installes PREFIX SOURCE_DIR PROGRAM...
#
# prints them, each after PREFIX ("" for a prefix, "./usr/" in the package),
# one a line, sorted: each program and its French and English manual pages,
# the tour program's missions (every periple/missions/*.toml of SOURCE_DIR in
# share/lambert/missions), then the copyright, the changelog and the lintian
# overrides of the package.
fichiers_installes() {
  local prefixe=$1 source=$2 prog mission
  shift 2
  {
    for prog in "$@"; do
      printf '%s\n' "${prefixe}bin/$prog" "${prefixe}share/man/fr/man1/$prog.1.gz" \
        "${prefixe}share/man/man1/$prog.1.gz"
      if [ "$prog" = periple ]; then
        for mission in "$source"/periple/missions/*.toml; do
          printf '%s\n' "${prefixe}share/lambert/missions/${mission##*/}"
        done
      fi
    done
    printf '%s\n' "${prefixe}share/doc/lambert/changelog.Debian.gz" \
      "${prefixe}share/doc/lambert/copyright" "${prefixe}share/lintian/overrides/lambert"
  } | LC_ALL=C sort
}
