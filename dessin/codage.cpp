// Each line of a results file in UTF-8: kept when it already is, else read
// as Windows-1252 through iconv. A Windows-1252 line that holds an accented
// letter of the programs' labels ("départ": E9 followed by a letter) is
// never valid UTF-8, so the two readings cannot be taken for each other on
// the lines that dessin reads.
#include "codage.h"

#include "astro/texte.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace dessin {

namespace {

constexpr std::string_view marque_d_ordre = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

// `texte` converted from the character set `de` to UTF-8 with iconv(3). A
// sequence that does not convert becomes '?' (one byte passed over) when
// `remplacer`; else the conversion stops there, and what came before is
// given (a text cut short).
std::string vers_utf8(const std::string& texte, const char* de, bool remplacer) {
  iconv_t conversion = iconv_open("UTF-8", de);
  if (conversion == reinterpret_cast<iconv_t>(-1))
    throw ErreurLecture(0, std::string("conversion depuis ") + de + " impossible sur ce système");
  std::string sortie;
  std::string entree = texte;
  char* lecture = entree.data();
  std::size_t reste = entree.size();
  char tampon[4096];
  bool arret = false;
  while (reste > 0 && !arret) {
    char* ecriture = tampon;
    std::size_t place = sizeof tampon;
    const std::size_t fait = iconv(conversion, &lecture, &reste, &ecriture, &place);
    sortie.append(tampon, static_cast<std::size_t>(ecriture - tampon));
    if (fait != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    arret = !remplacer;  // EILSEQ, or EINVAL for a sequence cut at the end
    if (remplacer) {
      sortie.push_back('?');
      ++lecture;
      --reste;
    }
  }
  iconv_close(conversion);
  return sortie;
}

}  // namespace

std::string depuis_utf16(const std::string& contenu) {
  if (!contenu.starts_with("\xFF\xFE") && !contenu.starts_with("\xFE\xFF")) return contenu;
  // "UTF-16" takes the byte order from the mark, and drops it. A text cut
  // within a character, or damaged, reads up to there: the file then stops
  // short, at the line where it does.
  return vers_utf8(contenu, "UTF-16", false);
}

bool utf8_valide(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size();) {
    const std::size_t longueur = astro::longueur_utf8(texte.substr(i));
    if (longueur == 0) return false;
    i += longueur;
  }
  return true;
}

std::vector<Ligne> sans_marque_d_ordre(std::vector<Ligne> lignes) {
  for (Ligne& ligne : lignes)
    if (ligne.texte.starts_with(marque_d_ordre)) ligne.texte.erase(0, marque_d_ordre.size());
  return lignes;
}

std::vector<Ligne> lignes_en_utf8(std::vector<Ligne> lignes) {
  for (Ligne& ligne : lignes)
    // Windows-1252 leaves undefined 81, 8D, 8F, 90 and 9D (hexadecimal).
    if (!utf8_valide(ligne.texte)) ligne.texte = vers_utf8(ligne.texte, "WINDOWS-1252", true);
  return lignes;
}

}  // namespace dessin
