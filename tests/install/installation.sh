#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: the
# programs in bin/, their French pages in share/man/fr/man1 and their
# English ones in share/man/man1, compressed, found by man from PATH and
# rendered without a single warning, the tour program's missions in
# share/lambert/missions, the copyright and changelog in share/doc/lambert,
# and the command line of each program.
#
#   installation.sh CMAKE BUILD_DIR SOURCE_DIR VERSION [PROGRAMS]
#
# PROGRAMS: the programs built, separated by spaces (default "solveur
# trajecto"; porkchop, dessin and periple are built only where their
# libraries are found).
set -u
cmake=$1
build=$2
source=$3
version=$4
read -r -a programs <<<"${5:-solveur trajecto}"
source "$(dirname "${BASH_SOURCE[0]}")/fichiers_installes.sh"
# What man finds by default and the C library's reasons are checked in
# English, whatever the locale of whoever runs the tests; the checks of the
# help's language set their own locale.
export LC_ALL=C
unset LANGUAGE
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
expected=$(fichiers_installes "" "$source" "${programs[@]}")
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
  fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/\n  /')"

for prog in "${programs[@]}"; do
  [ -x "$root/bin/$prog" ] || fail "bin/$prog is not executable"
  gzip -dc "$root/share/man/fr/man1/$prog.1.gz" | cmp -s - "$source/$prog/man/$prog.1" ||
    fail "share/man/fr/man1/$prog.1.gz is not the French page"
  gzip -dc "$root/share/man/man1/$prog.1.gz" | cmp -s - "$source/$prog/man/$prog.en.1" ||
    fail "share/man/man1/$prog.1.gz is not the English page"
done
cmp -s "$root/share/doc/lambert/copyright" "$source/paquet/copyright" ||
  fail "share/doc/lambert/copyright is not paquet/copyright"
gzip -dc "$root/share/doc/lambert/changelog.Debian.gz" | cmp -s - "$source/paquet/changelog" ||
  fail "share/doc/lambert/changelog.Debian.gz is not paquet/changelog"

# Each page: names the project version, renders without any groff warning in
# a UTF-8 and in an ASCII locale, and shows its name section.
command -v man >/dev/null || { echo "FAIL: man is not installed (man-db, groff-base)"; exit 1; }
for page in "$root"/share/man/man1/*.1.gz "$root"/share/man/fr/man1/*.1.gz; do
  name=${page#"$root"/}
  gzip -dc "$page" | grep -q "^\.TH [A-Z]* 1 [0-9-]* \"lambert $version\" " ||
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
  [ "$found" = "$root/share/man/man1/$prog.1.gz" ] || fail "man -w $prog gives: $found"
  found=$(env -u MANPATH PATH="$root/bin:$PATH" man -L fr -w "$prog" 2>&1)
  [ "$found" = "$root/share/man/fr/man1/$prog.1.gz" ] || fail "man -L fr -w $prog gives: $found"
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
  usage="Usage : $prog [-h | --help | -V | --version]"

  for option in --version -V; do
    run "$exe" "$option"
    [ "$status" = 0 ] || fail "$prog $option: status $status"
    [ "$out" = "$prog $version" ] || fail "$prog $option prints: $out"
    [ -z "$err" ] || fail "$prog $option writes on standard error: $err"
  done

  # The help follows the locale of messages (LC_ALL, then LC_MESSAGES, then
  # LANG): French under a French locale or C/POSIX, English under another.
  while read -r option locale attendu; do
    run env -u LC_ALL -u LC_MESSAGES -u LANG $locale "$exe" "$option"
    [ "$status" = 0 ] || fail "$prog $option ($locale): status $status"
    [ "$(head -n 1 <<<"$out")" = "$attendu" ] ||
      fail "$prog $option ($locale) opens with: $(head -n 1 <<<"$out")"
    grep -q "man $prog" <<<"$out" || fail "$prog $option ($locale) does not point to its manual page"
    [ -z "$err" ] || fail "$prog $option ($locale) writes on standard error: $err"
  done <<EOF
--help LC_ALL=C $usage
-h LANG=fr_FR.UTF-8 $usage
--help LANG=en_US.UTF-8 Usage: $prog [-h | --help | -V | --version]
-h LC_MESSAGES=de_DE.UTF-8 Usage: $prog [-h | --help | -V | --version]
--help LANG=POSIX $usage
EOF

  # An answer that cannot be written (a full disk): an error on standard
  # error and status 1, as the GNU tools do.
  if [ -w /dev/full ]; then
    for option in --help -h --version -V; do
      "$exe" "$option" </dev/null >/dev/full 2>"$prefix/err"
      status=$?
      err=$(cat "$prefix/err")
      [ "$status" = 1 ] || fail "$prog $option >/dev/full: status $status"
      [ "$err" = "$prog : erreur d'écriture sur la sortie standard : No space left on device" ] ||
        fail "$prog $option >/dev/full writes on standard error: $err"
    done
  fi

  run "$exe" --inconnue
  [ "$status" = 2 ] || fail "$prog --inconnue: status $status"
  [ -z "$out" ] || fail "$prog --inconnue writes on standard output: $out"
  [ "$err" = "$prog : argument non reconnu : « --inconnue »
$usage" ] || fail "$prog --inconnue writes on standard error: $err"

  # No argument: the options stay out of the way and the dialogue starts
  # (its input at its end at once; one that looped instead would be stopped
  # after 20 s of processor time, status 152, however busy the machine).
  run prlimit --cpu=20 "$exe"
  [ "$status" != 2 ] && [ "$status" != 152 ] || fail "$prog without argument: status $status"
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

# version_et_aide PROGRAM FRENCH_USAGE ENGLISH_USAGE: the installed program
# prints its version; its help, under a French and under an English locale,
# opens with the usage in that language (its first words as given) and, in
# French, points to its manual page; nothing on standard error.
version_et_aide() {
  local prog=$1 fr=$2 en=$3 exe=$root/bin/$1 mots
  run "$exe" --version
  [ "$status" = 0 ] && [ "$out" = "$prog $version" ] && [ -z "$err" ] ||
    fail "$prog --version: status $status, prints: $out $err"
  mots=$(wc -w <<<"$fr")
  run env -u LC_ALL -u LC_MESSAGES LANG=fr_FR.UTF-8 "$exe" --help
  [ "$status" = 0 ] && [ "$(head -n 1 <<<"$out" | cut -d' ' -f1-"$mots")" = "$fr" ] &&
    grep -q "man $prog" <<<"$out" && [ -z "$err" ] || fail "$prog --help (fr): status $status"
  mots=$(wc -w <<<"$en")
  run env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 "$exe" --help
  [ "$status" = 0 ] && [ "$(head -n 1 <<<"$out" | cut -d' ' -f1-"$mots")" = "$en" ] ||
    fail "$prog --help (en): status $status"
}

# The drawing program: its version, its help in the locale's language, a
# refused option, and a picture drawn from a results file of solveur.
if [[ " ${programs[*]} " == *" dessin "* ]]; then
  exe=$root/bin/dessin
  version_et_aide dessin "Usage : dessin FICHIER" "Usage: dessin FICHIER"
  run "$exe" --inconnue
  [ "$status" = 2 ] && [ -z "$out" ] && [ "$(head -n 1 <<<"$err")" = "dessin : argument non reconnu : « --inconnue »" ] ||
    fail "dessin --inconnue: status $status, writes: $err"
  cp "$source/solveur/tests/transcripts/mission_zero_tour_nom_fichier/files/geo.txt" "$prefix/geo.txt"
  run "$exe" "$prefix/geo.txt"
  [ "$status" = 0 ] && [ -s "$prefix/geo.svg" ] || fail "dessin geo.txt: status $status, writes: $err"
fi

# The tour program: its version, its help, a refused option, its missions
# as shipped, and the record of Cassini 1 evaluated from the installed
# mission with its JSON record.
if [[ " ${programs[*]} " == *" periple "* ]]; then
  exe=$root/bin/periple
  missions=$root/share/lambert/missions
  version_et_aide periple "Usage : periple MISSION.toml" "Usage: periple MISSION.toml"
  run "$exe" "$missions/cassini1.toml" --inconnue
  [ "$status" = 2 ] && [ -z "$out" ] && [ "$err" = "periple : option inconnue « --inconnue »" ] ||
    fail "periple --inconnue: status $status, writes: $err"
  for mission in "$source"/periple/missions/*.toml; do
    cmp -s "$mission" "$missions/${mission##*/}" || fail "share/lambert/missions/${mission##*/} is not ${mission#"$source"/}"
  done
  run "$exe" "$missions/cassini1.toml" --json "$prefix/cassini1.json" \
    --evaluer -789.8117,158.302027105278,449.385873819743,54.7489684339665,1024.36205846918,4552.30796805542
  [ "$status" = 0 ] && grep -qx "Objectif : 4.9307 km/s" <<<"$out" && [ -z "$err" ] ||
    fail "installed periple on cassini1.toml: status $status, $err"
  grep -q '"unite": "km/s"' "$prefix/cassini1.json" || fail "installed periple wrote no JSON record"
fi

exit $failed
