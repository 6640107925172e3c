#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: the
# two programs in bin/, their French pages in share/man/fr/man1 and their
# English ones in share/man/man1, found by man from PATH and rendered without
# a single warning, and the command line of each program.
#
#   installation.sh CMAKE BUILD_DIR SOURCE_DIR VERSION [PROGRAMS]
#
# PROGRAMS: the programs built, separated by spaces (default "solveur
# trajecto"; porkchop is built only where its libraries are found).
set -u
cmake=$1
build=$2
source=$3
version=$4
read -r -a programs <<<"${5:-solveur trajecto}"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! "$cmake" --install "$build" --prefix "$prefix/root" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
root=$prefix/root

# Exactly these files, nothing else (no library, no test program).
expected=$(for prog in "${programs[@]}"; do
  printf '%s\n' "bin/$prog" "share/man/fr/man1/$prog.1" "share/man/man1/$prog.1"
done | LC_ALL=C sort)
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
  fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/\n  /')"

for prog in "${programs[@]}"; do
  [ -x "$root/bin/$prog" ] || fail "bin/$prog is not executable"
  cmp -s "$root/share/man/fr/man1/$prog.1" "$source/$prog/man/$prog.1" ||
    fail "share/man/fr/man1/$prog.1 is not the French page"
  cmp -s "$root/share/man/man1/$prog.1" "$source/$prog/man/$prog.en.1" ||
    fail "share/man/man1/$prog.1 is not the English page"
done

# Each page: names the project version, renders without any groff warning in
# a UTF-8 and in an ASCII locale, and shows its name section.
command -v man >/dev/null || { echo "FAIL: man is not installed (man-db, groff-base)"; exit 1; }
for page in "$root"/share/man/man1/*.1 "$root"/share/man/fr/man1/*.1; do
  name=${page#"$root"/}
  grep -q "^\.TH [A-Z]* 1 [0-9-]* \"lambert $version\" " "$page" ||
    fail "$name: its .TH line does not name lambert $version"
  for locale in C.UTF-8 C; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings=all,mac,di,reg -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$name ($locale): $warnings"
  done
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -Eq '^(NAME|NOM)$' <<<"$rendered" || fail "$name: no NAME/NOM section in the rendered page"
done

# man finds the pages of programs on PATH: English by default, French with -L fr.
for prog in "${programs[@]}"; do
  found=$(env -u MANPATH PATH="$root/bin:$PATH" man -w "$prog" 2>&1)
  [ "$found" = "$root/share/man/man1/$prog.1" ] || fail "man -w $prog gives: $found"
  found=$(env -u MANPATH PATH="$root/bin:$PATH" man -L fr -w "$prog" 2>&1)
  [ "$found" = "$root/share/man/fr/man1/$prog.1" ] || fail "man -L fr -w $prog gives: $found"
done

# Command line of each installed program.
run() {  # run PROGRAM ARGS...: sets status, out, err
  "$@" </dev/null >"$prefix/out" 2>"$prefix/err"
  status=$?
  out=$(cat "$prefix/out")
  err=$(cat "$prefix/err")
}
for prog in solveur trajecto; do
  exe=$root/bin/$prog
  usage="Usage : $prog [--help | --version]"

  run "$exe" --version
  [ "$status" = 0 ] || fail "$prog --version: status $status"
  [ "$out" = "$prog $version" ] || fail "$prog --version prints: $out"
  [ -z "$err" ] || fail "$prog --version writes on standard error: $err"

  run "$exe" --help
  [ "$status" = 0 ] || fail "$prog --help: status $status"
  [ "$(head -n 1 <<<"$out")" = "$usage" ] || fail "$prog --help does not open with the usage"
  grep -q "man $prog" <<<"$out" || fail "$prog --help does not point to its manual page"
  [ -z "$err" ] || fail "$prog --help writes on standard error: $err"

  run "$exe" --inconnue
  [ "$status" = 2 ] || fail "$prog --inconnue: status $status"
  [ -z "$out" ] || fail "$prog --inconnue writes on standard output: $out"
  [ "$err" = "$prog : argument non reconnu : « --inconnue »
$usage" ] || fail "$prog --inconnue writes on standard error: $err"

  # No argument: the options stay out of the way and the dialogue starts.
  run timeout 20 "$exe"
  [ "$status" != 2 ] && [ "$status" != 124 ] || fail "$prog without argument: status $status"
  ! grep -q "^Usage :" <<<"$out$err" || fail "$prog without argument prints the usage"
done

# The launch-window program: its version, its help, and a refused option.
if [[ " ${programs[*]} " == *" porkchop "* ]]; then
  exe=$root/bin/porkchop
  run "$exe" --version
  [ "$status" = 0 ] && [ "$out" = "porkchop $version" ] && [ -z "$err" ] ||
    fail "porkchop --version: status $status, prints: $out $err"
  run "$exe" --help
  [ "$status" = 0 ] && [ "$(head -n 1 <<<"$out" | cut -d' ' -f1-5)" = "Usage : porkchop DEPART ARRIVEE" ] &&
    grep -q "man porkchop" <<<"$out" && [ -z "$err" ] || fail "porkchop --help: status $status"
  run "$exe" --inconnue
  [ "$status" = 2 ] && [ -z "$out" ] && [ "$err" = "porkchop : option inconnue « --inconnue »" ] ||
    fail "porkchop --inconnue: status $status, writes: $err"
fi

exit $failed
