#!/usr/bin/env bash
# Fuzzes the standard input of one program with AFL++.
#
#   fuzz/run.sh PROGRAM SECONDS      PROGRAM is solveur or trajecto
#
# Builds an instrumented binary (afl-clang-fast++, with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz-PROGRAM/build, seeds the corpus
# with the inputs of the program's transcripts, and runs afl-fuzz for SECONDS
# seconds. Findings (crashes, hangs, the queue) stay in
# build/fuzz-PROGRAM/findings; a second run resumes from them.
#
# The program writes its results files in its current folder: the entry point
# fuzz/entree.cpp empties build/fuzz-PROGRAM/scratch before every execution
# and runs the program deep inside it, so that each run starts without the
# files of the earlier ones; when the script runs as root, the program runs
# under the unprivileged user nobody, so that a file name made up by the
# fuzzer ("../x", "/x") cannot land anywhere else that matters.
set -eu
if [ $# -ne 2 ] || { [ "$1" != solveur ] && [ "$1" != trajecto ]; } \
   || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 solveur|trajecto SECONDS" >&2
  exit 2
fi
program=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
top=$root/build/fuzz-$program
build=$top/build
corpus=$top/corpus
findings=$top/findings
scratch=$top/scratch

for tool in afl-fuzz afl-clang-fast++; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install -y afl++" >&2; exit 2; }
done

# Instrumented build of the program's fuzzing entry point alone.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=afl-clang-fast++ -DLAMBERT_SANITIZE=ON -DLAMBERT_FUZZ=ON >/dev/null
cmake --build "$build" --target "fuzz_$program" -j2 >/dev/null
binary=$build/fuzz/fuzz_$program

# Seed corpus: every transcript input of the program (an empty set is not
# accepted by afl-fuzz, so a minimal answer stands in for it).
mkdir -p "$corpus" "$findings" "$scratch"
for input in "$root/$program"/tests/transcripts/*/input; do
  [ -f "$input" ] || continue
  cp "$input" "$corpus/$(basename "$(dirname "$input")")"
done
[ -n "$(ls -A "$corpus")" ] || printf 'n\n' >"$corpus/vide"

run=()
if [ "$(id -u)" = 0 ]; then
  chown -R nobody:nogroup "$findings" "$scratch"
  chmod o+rx "$top" "$corpus"
  chmod -R o+r "$corpus"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
fi

cd "$top"
# -t: a session longer than 2 s counts as a hang; -m none: AddressSanitizer
# reserves far more virtual memory than afl-fuzz allows by default.
"${run[@]}" env AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
    AFL_AUTORESUME=1 AFL_NO_UI=1 HOME="$scratch" PATH="$PATH" LAMBERT_BROUILLON="$scratch" \
    afl-fuzz -i "$corpus" -o "$findings" -V "$seconds" -t 2000 -m none -- "$binary" \
  || true

stats=$findings/default/fuzzer_stats
if [ -f "$stats" ]; then
  grep -E '^(run_time|execs_done|corpus_count|stability|saved_crashes|saved_hangs) ' "$stats"
fi
echo "crashes: $(ls "$findings/default/crashes" 2>/dev/null | grep -vc README || true)"
echo "hangs:   $(ls "$findings/default/hangs" 2>/dev/null | wc -l)"
echo "findings in $findings/default/{crashes,hangs}"
