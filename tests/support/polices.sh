# Sourced by the tests that compare pictures with kept ones: the pictures'
# text is DejaVu Sans read from its files (trace/polices.h), so a kept
# picture is the same bytes only where those files are. CTest gives their
# paths, separated by ':', in TRACE_POLICES (trace_exiger_polices in
# trace/CMakeLists.txt); the test is skipped with status 77 where one lacks.

# polices_manquantes: prints one line per font file that is missing.
polices_manquantes() {
  local fichiers fichier
  IFS=: read -r -a fichiers <<<"${TRACE_POLICES:-}"
  for fichier in "${fichiers[@]}"; do
    [ -r "$fichier" ] || echo "police absente : $fichier (paquet fonts-dejavu-core)"
  done
}

# exiger_polices: status 77 with the missing files named, when one is.
exiger_polices() {
  local manquantes
  manquantes=$(polices_manquantes)
  [ -z "$manquantes" ] || { echo "SKIP: pictures not compared, $manquantes"; exit 77; }
}
