#!/usr/bin/env bash
# Whole runs of the search of periple on Cassini 1 (small budgets: a few
# rounds of a few islands), one behaviour per mode:
#
#   recherche_programme.sh PERIPLE MISSIONS MODE [MPIRUN]
#
#   reproductible  the same seed gives the same bytes on standard output,
#                  on 1 thread and on every thread; another seed another tour
#   pareto         the same for the Pareto front and its CSV file
#   front_image    the front's picture: the same bytes on 1 thread and on
#                  every thread, each format by its extension, a PNG of the
#                  page's size; a picture that cannot be written refused
#                  before the search (status 2, one line)
#   mpi            under MPIRUN -np 3 (oversubscribed), the same bytes as one
#                  process with the same islands (77, skipped, without MPI)
#   interruption   SIGINT during a search: status 0, the best tour printed
#   cible          --cible ends the search before its budget
set -u
periple=$1
missions=$2
mode=$3
mpirun=${4:-}
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
cassini1="$missions/cassini1.toml"
tous=$(nproc)

echouer() {
  echo "ÉCHEC : $*"
  exit 1
}

# Runs periple with the given arguments, standard output to $1.
lancer() {
  local sortie=$1
  shift
  "$periple" "$@" >"$sortie" 2>"$sortie.err" || echouer "statut $? de periple $*: $(cat "$sortie.err")"
}

identiques() {
  cmp -s "$1" "$2" || { diff -u "$1" "$2" | head -20; echouer "$3"; }
}

case $mode in
reproductible)
  commun=(--graine 7 --iles 4 --evaluations 400000)
  lancer "$travail/a" "$cassini1" "${commun[@]}" --fils 1
  lancer "$travail/b" "$cassini1" "${commun[@]}" --fils "$tous"
  lancer "$travail/c" "$cassini1" "${commun[@]}" --fils 3
  identiques "$travail/a" "$travail/b" "1 fil et $tous fils donnent des sorties différentes"
  identiques "$travail/a" "$travail/c" "1 fil et 3 fils donnent des sorties différentes"
  grep -q '^Objectif : ' "$travail/a" || echouer "pas d'objectif dans la sortie"
  grep -q '^Vecteur : ' "$travail/a" || echouer "pas de vecteur dans la sortie"
  lancer "$travail/d" "$cassini1" --graine 8 --iles 4 --evaluations 400000
  ! cmp -s "$travail/a" "$travail/d" || echouer "les graines 7 et 8 donnent le même tour"
  ;;
pareto)
  commun=(--objectifs dv,duree --graine 3 --iles 3 --evaluations 200000)
  lancer "$travail/a" "$cassini1" "${commun[@]}" --fils 1 --csv "$travail/a.csv"
  lancer "$travail/b" "$cassini1" "${commun[@]}" --fils "$tous" --csv "$travail/b.csv"
  identiques "$travail/a" "$travail/b" "le front diffère entre 1 et $tous fils"
  identiques "$travail/a.csv" "$travail/b.csv" "le CSV du front diffère entre 1 et $tous fils"
  head -1 "$travail/a.csv" | grep -qx 'duree_j,dv_total_km_s,t0,T1,T2,T3,T4,T5' || echouer "en-tête du CSV"
  lignes=$(($(wc -l <"$travail/a.csv") - 1))
  points=$(grep -c '^  durée ' "$travail/a")
  [ "$lignes" -eq "$points" ] && [ "$points" -gt 1 ] || echouer "$lignes lignes CSV pour $points points affichés"
  ;;
front_image)
  commun=(--objectifs dv,duree --graine 3 --iles 3 --evaluations 200000)
  lancer "$travail/a" "$cassini1" "${commun[@]}" --fils 1 --image "$travail/a.png"
  lancer "$travail/b" "$cassini1" "${commun[@]}" --fils "$tous" --image "$travail/b.png"
  identiques "$travail/a.png" "$travail/b.png" "l'image du front diffère entre 1 et $tous fils"
  identiques "$travail/a" "$travail/b" "le front diffère entre 1 et $tous fils"
  # PNG signature, then the IHDR chunk's width and height: 842 × 595 points at 2 pixels a point.
  [ "$(head -c 24 "$travail/a.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a0000000d4948445200000694000004a6 ] ||
    echouer "a.png n'est pas un PNG de 1684 × 1190 pixels"
  lancer "$travail/c" "$cassini1" "${commun[@]}" --image "$travail/c.svg"
  head -c 5 "$travail/c.svg" | grep -qx '<?xml' || echouer "c.svg n'est pas un SVG"
  lancer "$travail/d" "$cassini1" "${commun[@]}" --image "$travail/d.pdf"
  head -c 5 "$travail/d.pdf" | grep -qx '%PDF-' || echouer "d.pdf n'est pas un PDF"
  for cas in "absent/f.png|image « $travail/absent/f.png » : le dossier « $travail/absent » n'existe pas" \
    "f.gif|image « $travail/f.gif » : extension .png, .svg ou .pdf attendue"; do
    "$periple" "$cassini1" "${commun[@]}" --image "$travail/${cas%%|*}" >"$travail/refus" 2>"$travail/refus.err"
    statut=$?
    [ "$statut" -eq 2 ] || echouer "statut $statut pour --image ${cas%%|*} : $(cat "$travail/refus.err")"
    [ ! -s "$travail/refus" ] || echouer "--image ${cas%%|*} : le front est affiché"
    [ "$(cat "$travail/refus.err")" = "periple : ${cas#*|}" ] ||
      echouer "--image ${cas%%|*} : $(cat "$travail/refus.err") (attendu : periple : ${cas#*|})"
  done
  ;;
mpi)
  [ -n "$mpirun" ] || { echo "periple est construit sans MPI"; exit 77; }
  options=(--oversubscribe)
  [ "$(id -u)" -eq 0 ] && options+=(--allow-run-as-root)
  # Under the sanitizers, Open MPI's own allocations still held at exit
  # would be reported as leaks: the leak check is left to the runs in one
  # process, which go through the same code of periple.
  sans_fuites=(env "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}detect_leaks=0")
  commun=(--graine 5 --iles 6 --evaluations 500000)
  lancer "$travail/seul" "$cassini1" "${commun[@]}" --fils 2
  "${sans_fuites[@]}" "$mpirun" "${options[@]}" -np 3 "$periple" "$cassini1" "${commun[@]}" --fils 1 >"$travail/mpi" 2>"$travail/mpi.err" ||
    echouer "statut $? sous mpirun : $(cat "$travail/mpi.err")"
  identiques "$travail/seul" "$travail/mpi" "3 processus MPI et 1 processus donnent des sorties différentes"
  commun=(--objectifs dv,duree --graine 5 --iles 3 --evaluations 150000)
  lancer "$travail/front" "$cassini1" "${commun[@]}" --fils 3 --csv "$travail/front.csv"
  "${sans_fuites[@]}" "$mpirun" "${options[@]}" -np 3 "$periple" "$cassini1" "${commun[@]}" --fils 1 --csv "$travail/front_mpi.csv" \
    >"$travail/front_mpi" 2>"$travail/front_mpi.err" || echouer "statut $? sous mpirun : $(cat "$travail/front_mpi.err")"
  identiques "$travail/front" "$travail/front_mpi" "le front diffère sous MPI"
  identiques "$travail/front.csv" "$travail/front_mpi.csv" "le CSV du front diffère sous MPI"
  ;;
interruption)
  "$periple" "$cassini1" --iles 2 --fils 2 --evaluations 1000000000000 >"$travail/sortie" 2>"$travail/erreurs" &
  pid=$!
  # The signal goes once the search runs, which the program shows by
  # catching SIGINT (bit 1 of SigCgt in /proc/PID/status) only for the
  # search's duration, not after a delay; the job is periple itself once
  # its executable is that of the program (before, the shell that starts it).
  executable=$(realpath "$periple")
  until [ "$(readlink "/proc/$pid/exe")" = "$executable" ] &&
        (( 16#$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status") & 2 )); do
    kill -0 "$pid" 2>/dev/null || echouer "periple a fini avant sa recherche : $(cat "$travail/erreurs")"
    sleep 0.05
  done
  kill -INT "$pid"
  wait "$pid"
  statut=$?
  [ "$statut" -eq 0 ] || echouer "statut $statut après SIGINT : $(cat "$travail/erreurs")"
  grep -q '^Objectif : ' "$travail/sortie" || echouer "pas de meilleur tour après SIGINT"
  grep -q '^Vecteur : ' "$travail/sortie" || echouer "pas de vecteur après SIGINT"
  grep -q 'interrompue' "$travail/erreurs" || echouer "l'arrêt n'est pas dit interrompu : $(cat "$travail/erreurs")"
  ;;
cible)
  lancer "$travail/a" "$cassini1" --iles 4 --fils "$tous" --cible 7 --evaluations 1000000000000
  grep -q 'cible atteinte' "$travail/a.err" || echouer "la cible n'a pas arrêté la recherche : $(cat "$travail/a.err")"
  objectif=$(sed -n 's/^Objectif : \([0-9.]*\) km\/s$/\1/p' "$travail/a")
  awk -v f="$objectif" 'BEGIN { exit !(f <= 7) }' || echouer "objectif $objectif au-dessus de la cible 7"
  ;;
*)
  echouer "mode inconnu $mode"
  ;;
esac
echo "réussi : $mode"
