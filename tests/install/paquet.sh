#!/usr/bin/env bash
# Makes the Debian package of the build with CPack in a temporary folder and
# checks it: control fields, the files it installs under /usr (stripped
# programs, compressed pages, the tour program's missions, copyright and
# changelog), and that the programs it holds answer --version. With `lintian` as last argument it checks the
# package with lintian instead: no error and no warning; status 77 (skipped)
# when lintian is not installed.
#
#   paquet.sh CPACK BUILD_DIR SOURCE_DIR VERSION [PROGRAMS] [lintian]
#
# PROGRAMS: the programs built, separated by spaces (default "solveur trajecto").
set -u
cpack=$1
build=$2
source=$3
version=$4
read -r -a programs <<<"${5:-solveur trajecto}"
source "$(dirname "${BASH_SOURCE[0]}")/fichiers_installes.sh"
mode=${6:-contenu}
if [ "$mode" = lintian ] && ! command -v lintian >/dev/null; then
  echo "SKIPPED: lintian is not installed (apt-get install lintian); the package was not checked"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/paquet" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/paquet/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}

if [ "$mode" = lintian ]; then
  # Every tag, informational ones included, so that the log shows them.
  lintian --display-info --info --fail-on error,warning "$deb" 2>&1 | grep -v '^running with root privileges'
  status=${PIPESTATUS[0]}
  [ "$status" = 0 ] || echo "FAIL: lintian reports an error or a warning (above)"
  exit "$status"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lambert ] || fail "Package: $(field Package)"
# The version of the package is the project's, with the Debian revision of
# the latest changelog entry.
entry=$(head -n 1 "$source/paquet/changelog")
[[ "$entry" =~ ^lambert\ \((${version//./\\.}-[0-9]+)\)\  ]] ||
  fail "paquet/changelog does not open with an entry of version $version: $entry"
[ "$(field Version)" = "${BASH_REMATCH[1]:-}" ] ||
  fail "Version: $(field Version), expected that of paquet/changelog: $entry"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
synopsis=$(field Description | head -n 1)
[ -n "$synopsis" ] || fail "no Description"
! grep -qi '^lambert' <<<"$synopsis" || fail "the synopsis starts with the package name: $synopsis"
depends=$(field Depends)
libs=(libc6 libstdc++6)
[[ " ${programs[*]} " == *" porkchop "* ]] && libs+=(libcairo2 libpng16-16 liberfa1)
[[ " ${programs[*]} " == *" periple "* ]] && libs+=(libtomlplusplus3)
for lib in "${libs[@]}"; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(basename "$deb")" = "lambert_$(field Version)_$(field Architecture).deb" ] ||
  fail "package file name: $(basename "$deb")"

expected=$(fichiers_installes ./usr/ "$source" "${programs[@]}")
actual=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $NF }' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
  fail "files of the package differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/\n  /')"

dpkg-deb -x "$deb" "$work/racine"
for prog in "${programs[@]}"; do
  exe=$work/racine/usr/bin/$prog
  out=$("$exe" --version 2>&1)
  [ "$out" = "$prog $version" ] || fail "packaged $prog --version prints: $out"
  ! readelf -S --wide "$exe" | grep -Eq '\.(symtab|debug_[a-z]+)\b' ||
    fail "packaged $prog is not stripped: $(readelf -S --wide "$exe" | grep -Eo '\.(symtab|debug_[a-z]+)' | tr '\n' ' ')"
done
# Pages and changelog compressed, without the file's name and time stamp in
# the gzip header, so that two builds give the same package.
for f in "$work"/racine/usr/share/man/*/*.1.gz "$work"/racine/usr/share/man/*/*/*.1.gz \
         "$work/racine/usr/share/doc/lambert/changelog.Debian.gz"; do
  gzip -t "$f" || fail "${f#"$work"/racine} is not a valid gzip file"
  header=$(od -An -tx1 -N10 "$f" | tr -d ' \n')
  [ "${header:6:10}" = 0000000000 ] || fail "${f#"$work"/racine}: name or time stamp in its gzip header"
done

exit $failed
