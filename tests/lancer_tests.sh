#!/usr/bin/env bash
# Builds and runs every test of one CMake preset from the top of the source
# tree, after installing the Debian packages that the build and the tests need
# and the machine lacks; the build and the tests use every core.
#
#   tests/lancer_tests.sh [PRESET]      (PRESET: default, the default, or asan)
#
# As root the packages are installed with apt-get, otherwise through sudo when
# it exists; without either, the script prints the apt-get line to run as
# root and stops with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

# The compiler, CMake and GoogleTest build everything; Google Benchmark the
# benchmarks; ERFA, Cairo and libpng (found with pkg-config) and the DejaVu
# fonts the launch-window program and its pictures; toml++ the mission files of the
# tour program and nlohmann's JSON its machine-readable outputs; man (man-db,
# groff-base) renders the manual pages in the installation test; diff and cmp
# compare the transcripts; locales gives the C library's French messages and
# localedef, for the tests of the reasons given in French; chromium, its
# driver and python3-selenium open the launch-window page in a real browser;
# pagmo 2 and NLopt the tour program's search, Open MPI its runs across
# machines.
paquets=(g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev
         liberfa-dev libcairo2-dev libpng-dev pkg-config fonts-dejavu-core
         libtomlplusplus-dev nlohmann-json3-dev
         man-db groff-base diffutils locales
         chromium chromium-driver python3-selenium
         libpagmo-dev libnlopt-cxx-dev libopenmpi-dev openmpi-bin)

# The packages of the list that dpkg does not know as installed.
paquets_manquants() {
  local p
  for p in "${paquets[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] || echo "$p"
  done
}

if command -v dpkg-query >/dev/null; then
  mapfile -t manquants < <(paquets_manquants)
  if [ ${#manquants[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
      root=()
    elif command -v sudo >/dev/null; then
      root=(sudo)
    else
      echo "lancer_tests.sh: missing packages; as root, run:" >&2
      echo "apt-get update && apt-get install -y ${manquants[*]}" >&2
      exit 1
    fi
    "${root[@]}" apt-get update
    "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${manquants[@]}"
  fi
fi

# Every core of the machine, unless the caller chose a number.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

exec cmake --workflow --preset "$preset"
