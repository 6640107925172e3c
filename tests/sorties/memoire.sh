#!/usr/bin/env bash
# porkchop and dessin under decreasing memory limits (ulimit -v): each run
# ends with status 0 or 1 — never an abort (134) or a crash (139) —, a
# failure says so in one French line naming what failed, never Cairo's or
# the C++ library's English; no hidden temporary file is left, and the
# existing output is either the old one or the whole new one. The scan goes
# down until the program cannot even be loaded. AddressSanitizer reserves
# far more address space than any limit tried: skipped under it.
#
#   memoire.sh PORKCHOP DESSIN GEO.TXT [sanitize]
set -u
ici=$(dirname "$(realpath "$0")")
porkchop=$(realpath "$1") dessin=$(realpath "$2") geo=$(realpath "$3")
[ "${4:-}" = sanitize ] && { echo "SKIP: address limits do not apply under AddressSanitizer"; exit 77; }
source "$ici/commun.sh"
dossier_de_travail
failed=0

# meme_contenu A B: the same bytes, but for the date a PDF records of its
# making.
meme_contenu() { cmp -s <(grep -av CreationDate "$1") <(grep -av CreationDate "$2"); }

# The limits tried, KiB: coarse from 1 GiB, then fine where the programs
# start to fail.
limites=(1048576 786432 524288 393216 262144 196608 131072 98304 65536 49152 40960 32768 28672 24576)
for k in $(seq 20480 -512 8192); do limites+=("$k"); done

for prog in porkchop dessin; do
  for ext in $( [ "$prog" = dessin ] && echo png svg pdf || echo csv); do
    case $prog in
      porkchop) run=("$porkchop" Terre Mars --depart 2026-08-01/2026-11-30 --duree 150/400 --csv "$PWD/o.csv"
                     --image "$PWD/o.png" --page "$PWD/o.html") ;;
      dessin) run=("$dessin" "$geo" --image "$PWD/o.$ext") ;;
    esac
    "${run[@]}" >/dev/null 2>err || { echo "FAIL $prog: no reference: $(cat err)"; exit 1; }
    mkdir -p ref && cp o.* ref/
    echo ancien >ancien
    for limite in "${limites[@]}"; do
      for f in ref/*; do cp ancien "$(basename "$f")"; done
      (ulimit -v "$limite"; exec "${run[@]}") >/dev/null 2>err
      status=$?
      nom="$prog $ext under $limite KiB"
      if [ "$status" = 127 ] && grep -q "error while loading shared libraries" err; then break; fi
      case $status in
        0) ;;
        1) grep -q "^$prog : " err || { echo "FAIL $nom: no message of the program: $(head -c 300 err)"; failed=1; }
           if grep -qiE "out of memory|bad_alloc|terminate|what\(\)" err; then
             echo "FAIL $nom: not told in French: $(head -c 300 err)"; failed=1
           fi ;;
        *) echo "FAIL $nom: status $status: $(head -c 300 err)"; failed=1 ;;
      esac
      restes=$(caches .)
      [ -z "$restes" ] || { echo "FAIL $nom: left behind: $restes"; failed=1; rm -f .o.*; }
      for f in ref/*; do
        b=$(basename "$f")
        cmp -s "$b" ancien || meme_contenu "$b" "$f" || { echo "FAIL $nom: $b is neither old nor new"; failed=1; }
      done
    done
    rm -rf ref o.* ancien
  done
done
exit $failed
