#!/usr/bin/env bash
# Transcript runner: plays a scripted dialogue and compares what the program
# shows and writes with what a reviewer approved.
#
#   transcript.sh PROGRAM CASE_DIR
#
# CASE_DIR/input      scripted standard input (bytes, as typed)
# CASE_DIR/args       optional command-line arguments, one per line
# CASE_DIR/expected   expected standard output, byte for byte
# CASE_DIR/status     expected exit status (default 0)
# CASE_DIR/setup/     optional files copied into the working folder first
# CASE_DIR/files/     expected results files; each must exist, byte for byte,
#                     in the working folder after the run
# CASE_DIR/absent     optional list of file names that must not exist afterwards
#
# The program runs in a fresh temporary folder, so the results files it writes
# land there. Set TRANSCRIPT_UPDATE=1 to write the actual output over the
# expected one (then review the change line by line before committing it).
set -u
program=$(realpath "$1")
case_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -d "$case_dir/setup" ]; then cp -a "$case_dir/setup/." "$work/"; fi
args=()
if [ -f "$case_dir/args" ]; then mapfile -t args <"$case_dir/args"; fi
# A program that loops instead of ending is stopped after 20 s of processor
# time (SIGXCPU, status 152), a bound that a busy machine does not bring
# nearer; its input is a file, so it never waits for more.
(cd "$work" && prlimit --cpu=20 "$program" "${args[@]}" <"$case_dir/input" >"$work/.stdout" 2>"$work/.stderr")
status=$?
want_status=0
[ -f "$case_dir/status" ] && want_status=$(tr -d '[:space:]' <"$case_dir/status")

if [ "${TRANSCRIPT_UPDATE:-0}" = 1 ]; then
  cp "$work/.stdout" "$case_dir/expected"
  if [ -d "$case_dir/files" ]; then
    for f in "$case_dir/files"/*; do cp "$work/$(basename "$f")" "$f"; done
  fi
  echo "updated $case_dir (exit status $status)"
  exit 0
fi

failed=0
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  failed=1
fi
if ! diff -u --label expected --label actual "$case_dir/expected" "$work/.stdout"; then
  echo "screen output differs (above)"
  failed=1
fi
if [ -d "$case_dir/files" ]; then
  for f in "$case_dir/files"/*; do
    name=$(basename "$f")
    if [ ! -f "$work/$name" ]; then
      echo "results file $name was not written"
      failed=1
    elif ! cmp -s "$f" "$work/$name"; then
      diff -u --label "expected $name" --label "actual $name" "$f" "$work/$name" || true
      echo "results file $name differs (above)"
      failed=1
    fi
  done
fi
if [ -f "$case_dir/absent" ]; then
  while IFS= read -r name; do
    [ -z "$name" ] && continue
    if [ -e "$work/$name" ]; then echo "file $name should not exist"; failed=1; fi
  done <"$case_dir/absent"
fi
if [ -s "$work/.stderr" ]; then
  echo "standard error:"; cat "$work/.stderr"
fi
exit $failed
