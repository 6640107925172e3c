# Turns the page's sources into a C++ header: for each file NAME=PATH given
# in FICHIERS (separated by '|'), an array of its bytes and a string_view
# `NAME` over them, so that the program carries its page without reading
# any file at run time.
#   cmake -DFICHIERS="page_html=a.html|page_css=b.css" -DSORTIE=out.h -P incorporer.cmake
string(REPLACE "|" ";" fichiers "${FICHIERS}")
set(texte "// Generated from porkchop/page/ by incorporer.cmake; do not edit.\n#pragma once\n\n#include <string_view>\n\nnamespace porkchop::sources_page {\n")
foreach(entree IN LISTS fichiers)
  string(REGEX REPLACE "=.*" "" nom "${entree}")
  string(REGEX REPLACE "^[^=]*=" "" chemin "${entree}")
  file(READ "${chemin}" octets HEX)
  string(LENGTH "${octets}" longueur)
  math(EXPR longueur "${longueur} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," octets "${octets}")
  string(APPEND texte "inline constexpr char ${nom}_octets[] = {\n  ${octets}'\\0'};\n")
  string(APPEND texte "inline constexpr std::string_view ${nom}{${nom}_octets, ${longueur}};\n\n")
endforeach()
string(APPEND texte "}  // namespace porkchop::sources_page\n")
file(WRITE "${SORTIE}.tmp" "${texte}")
file(COPY_FILE "${SORTIE}.tmp" "${SORTIE}" ONLY_IF_DIFFERENT)
file(REMOVE "${SORTIE}.tmp")
