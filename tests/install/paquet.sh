#!/usr/bin/env bash
# Makes the Debian package of the build with CPack in a temporary folder and
# checks it: control fields, the files it installs under /usr, and that the
# programs it holds answer --version.
#
#   paquet.sh CPACK BUILD_DIR VERSION [PROGRAMS]
#
# PROGRAMS: the programs built, separated by spaces (default "solveur trajecto").
set -u
cpack=$1
build=$2
version=$3
read -r -a programs <<<"${4:-solveur trajecto}"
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

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lambert ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), expected $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for lib in libc6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(basename "$deb")" = "lambert_${version}_$(field Architecture).deb" ] ||
  fail "package file name: $(basename "$deb")"

expected=$(for prog in "${programs[@]}"; do
  printf '%s\n' "./usr/bin/$prog" "./usr/share/man/fr/man1/$prog.1" "./usr/share/man/man1/$prog.1"
done | LC_ALL=C sort)
actual=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $NF }' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
  fail "files of the package differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/\n  /')"

dpkg-deb -x "$deb" "$work/racine"
for prog in "${programs[@]}"; do
  out=$("$work/racine/usr/bin/$prog" --version 2>&1)
  [ "$out" = "$prog $version" ] || fail "packaged $prog --version prints: $out"
done

exit $failed
