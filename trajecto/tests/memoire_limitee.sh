#!/usr/bin/env bash
# The window program under address-space limits (ulimit -v) while it writes
# a voyage to its results file, created, overwritten by renaming, or
# overwritten in place (a file with a second hard link). Each run must end 0,
# or 1 with the line "trajecto : mémoire insuffisante", or be refused by the
# loader (127), never abort (134) nor crash (139); the file must be its old
# content, untouched, or the approved block, whole (absent when it was to
# be created), with no file beside it; a run that ends 0 has written it.
#
#   memoire_limitee.sh PROGRAM VOYAGE_FOLDER SANITIZED
#
# VOYAGE_FOLDER is the transcript case voyage_soleil_elliptique (its input
# creates voyage.txt; files/voyage.txt is the approved block). SANITIZED is ON
# under AddressSanitizer, whose shadow memory no such limit allows: skipped.
set -u
program=$(realpath "$1")
case_dir=$(realpath "$2")
if [[ "${3:-OFF}" =~ ^(ON|on|1|TRUE|true)$ ]]; then
  echo "skipped: AddressSanitizer reserves far more address space than these limits"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The scripted answers: the transcript's for a creation; for an existing
# file, "o" to go on and "1" to overwrite after the name.
cp "$case_dir/input" "$work/creation"
awk '{ print } /^kvoyage\.txt$/ { getline; print; print "1" }' "$case_dir/input" >"$work/overwrite"
old_content=$'voyage d\'avant\r\n'

# How each way prepares the folder, and which answers it types.
#   way        answers    prepare
ways=(
  "creation  creation   :"
  "rename    overwrite  printf %s \"\$old_content\" >voyage.txt"
  "in_place  overwrite  printf %s \"\$old_content\" >voyage.txt; ln voyage.txt other_link"
)

# Limits, KiB: a few wide ones, then every 16 KiB from 8 MiB down until the
# loader refuses twice running (1 MiB at the lowest): the program's
# allocations fail in a narrow band just above what the loader needs.
wide_limits=(65536 32768 16384 12288)
fine_top=8192
fine_step=16
fine_floor=1024

faults=0
fault() { echo "$*" >&2; faults=$((faults + 1)); }

# run WAY ANSWERS PREPARE LIMIT: one run in a fresh folder; leaves its exit
# status in `status` and counts what is wrong in `faults`.
run() {
  local way=$1 answers=$2 prepare=$3 limit=$4 state extra where="$1 at $4 KiB"
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run" || exit 1
  eval "$prepare"
  (ulimit -v "$limit"; exec "$program" <"$work/$answers" >window 2>errors)
  status=$?
  if [ ! -e voyage.txt ]; then state=absent
  elif cmp -s voyage.txt "$case_dir/files/voyage.txt"; then state=new
  elif [ "$(od -An -c voyage.txt)" = "$(printf %s "$old_content" | od -An -c)" ]; then state=old
  else state="mixed, $(stat -c %s voyage.txt) bytes"; fi
  [[ $status =~ ^(0|1|127)$ ]] || fault "$where: exit status $status ($(head -c 200 errors))"
  case "$way:$state" in
    creation:absent | creation:new | rename:old | rename:new | in_place:old | in_place:new) ;;
    *) fault "$where: results file $state" ;;
  esac
  [ "$status" != 0 ] || [ "$state" = new ] || fault "$where: status 0 with the file $state"
  [ "$status" != 1 ] || [ "$(cat errors)" = "trajecto : mémoire insuffisante" ] ||
    fault "$where: status 1 with \"$(head -c 200 errors)\" on standard error"
  extra=$(ls -A | grep -v -x -e voyage.txt -e other_link -e window -e errors | tr '\n' ' ')
  [ -z "$extra" ] || fault "$where: left beside the file: $extra"
  [ "$way" != in_place ] || [ voyage.txt -ef other_link ] || fault "$where: the second link was broken"
  cd "$work" || exit 1
}

for entry in "${ways[@]}"; do
  read -r way answers prepare <<<"$entry"
  seen=()
  for limit in "${wide_limits[@]}"; do
    run "$way" "$answers" "$prepare" "$limit"
    seen+=("$status")
  done
  refused=0
  for ((limit = fine_top; limit >= fine_floor && refused < 2; limit -= fine_step)); do
    run "$way" "$answers" "$prepare" "$limit"
    seen+=("$status")
    if [ "$status" = 127 ]; then refused=$((refused + 1)); else refused=0; fi
  done
  # A scan that never wrote the file, or never reached the loader's limit,
  # has not crossed the band where allocations fail.
  [[ " ${seen[*]} " == *" 0 "* ]] || fault "$way: no limit let the voyage be written"
  [ "$refused" -ge 2 ] || fault "$way: the loader was refused at no limit"
  echo "$way: statuses seen: $(printf '%s\n' "${seen[@]}" | sort -un | tr '\n' ' ')"
done
[ "$faults" -eq 0 ]
