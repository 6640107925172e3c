// The text of a results file cut into numbered lines (LF, CR LF or CR, DOS
// end-of-file marks dropped), and the numbers read from them: each value
// found after its label and before its unit, read with std::from_chars in
// the shape printf's %f gives it, with its line and its count of decimals
// (its precision); texts from the file made safe to show (UTF-8 checked,
// control characters as '?'). A block is read forward, each label looked
// for after the last one found.
#include "lecture_texte.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace dessin {

namespace {

constexpr char marque_fin = '\x1A';  // end-of-file mark of DOS text files

// `texte` without its blanks at both ends.
std::string_view sans_blancs(std::string_view texte) {
  const auto premier = texte.find_first_not_of(" \t");
  // Text made only of blanks gives an empty view, which lire_valeur then refuses as a number.
  if (premier == std::string_view::npos) return {};
  const auto dernier = texte.find_last_not_of(" \t");
  return texte.substr(premier, dernier - premier + 1);
}

// Whether `jeton` is a number as %f prints it: optional minus sign, digits,
// optionally a point and more digits.
bool forme_de_nombre(std::string_view jeton) {
  std::size_t i = 0;
  if (i < jeton.size() && jeton[i] == '-') ++i;
  const std::size_t debut_chiffres = i;
  while (i < jeton.size() && jeton[i] >= '0' && jeton[i] <= '9') ++i;
  // At least one digit must come before the point: "-" and ".5" are refused, while "5." passes.
  if (i == debut_chiffres) return false;
  if (i < jeton.size() && jeton[i] == '.') {
    ++i;
    while (i < jeton.size() && jeton[i] >= '0' && jeton[i] <= '9') ++i;
  }
  // Anything left over refuses the token, such as the exponent of "1e3" or a second point.
  return i == jeton.size();
}

// Length in bytes of the valid UTF-8 character at the start of `texte`, or 0.
std::size_t caractere_utf8(std::string_view texte) {
  // Reads the first byte unchecked, so `texte` must not be empty.
  const auto octet = static_cast<unsigned char>(texte[0]);
  // The high bits of the first byte give the length: C3 hexadecimal starts with 110, hence 2
  // bytes. A continuation byte such as A9 fits no case and gives 0.
  const std::size_t longueur = octet < 0x80           ? 1
                               : (octet >> 5) == 0x6  ? 2
                               : (octet >> 4) == 0xE  ? 3
                               : (octet >> 3) == 0x1E ? 4
                                                      : 0;
  // Also catches a character cut off by the end of the text, before its missing bytes are read.
  if (longueur == 0 || longueur > texte.size()) return 0;
  for (std::size_t k = 1; k < longueur; ++k)
    if ((static_cast<unsigned char>(texte[k]) >> 6) != 0x2) return 0;
  return longueur;
}

// Index of the first byte of `texte` beyond ASCII, or npos.
std::size_t premier_non_ascii(std::string_view texte) {
  for (std::size_t i = 0; i < texte.size(); ++i)
    if (static_cast<unsigned char>(texte[i]) >= 0x80) return i;
  return std::string_view::npos;
}

}  // namespace

std::string texte_affichable(std::string_view texte, std::size_t maximum) {
  std::string propre;
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texte.size(); ++caracteres) {
    if (caracteres == maximum) return propre + "…";
    const std::size_t longueur = caractere_utf8(texte.substr(i));
    const auto octet = static_cast<unsigned char>(texte[i]);
    // C1 controls, U+0080 to U+009F (C2 80 to C2 9F): U+009B is a CSI that
    // some terminals obey as ESC [.
    const bool c1 = longueur == 2 && octet == 0xC2 && static_cast<unsigned char>(texte[i + 1]) < 0xA0;
    if (longueur == 0 || octet < 0x20 || octet == 0x7F || c1) {
      propre.push_back('?');
      i += c1 ? 2 : 1;
    } else {
      propre.append(texte.substr(i, longueur));
      i += longueur;
    }
  }
  return propre;
}

std::vector<Ligne> decouper_lignes(const std::string& contenu) {
  const char fin_de_ligne = contenu.find('\n') == std::string::npos ? '\r' : '\n';
  std::vector<Ligne> lignes;
  std::string courante;
  int numero = 1;
  auto terminer = [&] {
    while (!courante.empty() && courante.back() == '\r') courante.pop_back();
    lignes.push_back({std::move(courante), numero++});
    courante.clear();
  };
  for (const char c : contenu) {
    if (c == fin_de_ligne)
      terminer();
    else if (c != marque_fin)
      courante.push_back(c);
  }
  if (!courante.empty()) terminer();
  return lignes;
}

bool commence_par(std::string_view texte, std::string_view debut) {
  // substr shortens to what the text holds, so a text shorter than `debut` compares unequal
  // instead of failing.
  return texte.substr(0, debut.size()) == debut;
}

Valeur lire_valeur(const Ligne& ligne, std::string_view avant, std::string_view apres,
                   const std::string& quoi) {
  if (!commence_par(ligne.texte, avant))
    throw ErreurLecture(ligne.numero, "ligne coupée ou abîmée : « " +
                                          std::string(sans_blancs(avant)) + " » attendu avant " +
                                          quoi);
  std::string_view reste = std::string_view(ligne.texte).substr(avant.size());
  // The ending is looked for in what follows `avant`, so the two texts cannot overlap on a short
  // line.
  if (reste.size() < apres.size() || reste.substr(reste.size() - apres.size()) != apres)
    throw ErreurLecture(ligne.numero, "ligne coupée ou abîmée : « " +
                                          std::string(sans_blancs(apres)) + " » attendu après " +
                                          quoi);
  const std::string_view jeton = sans_blancs(reste.substr(0, reste.size() - apres.size()));
  Valeur lue;
  lue.ligne = ligne.numero;
  const auto resultat = std::from_chars(jeton.data(), jeton.data() + jeton.size(), lue.v);
  // from_chars alone would also take "1e3", "inf" or "nan": forme_de_nombre rules them out, and
  // the pointer test requires the whole token to be used. A number too large for the type is
  // caught by `ec`.
  if (jeton.empty() || !forme_de_nombre(jeton) || resultat.ec != std::errc() ||
      resultat.ptr != jeton.data() + jeton.size() || !std::isfinite(lue.v))
    throw ErreurLecture(ligne.numero,
                        "nombre illisible « " + texte_affichable(jeton, 30) + " » pour " + quoi);
  const auto point = jeton.find('.');
  // Keeps the printed precision with the value: "24799.40" has 8 characters and its point at index
  // 5, so 8 - 5 - 1 = 2 decimals.
  lue.decimales = point == std::string_view::npos ? 0 : static_cast<int>(jeton.size() - point - 1);
  return lue;
}

int lire_entier(const Ligne& ligne, std::string_view avant, std::string_view apres,
                const std::string& quoi) {
  const Valeur lue = lire_valeur(ligne, avant, apres, quoi);
  // The limit also keeps the conversion to int within range. Negative numbers pass, so a caller
  // that does not want them must test for them.
  if (lue.decimales != 0 || std::fabs(lue.v) >= 1e6)
    throw ErreurLecture(ligne.numero, "nombre entier attendu pour " + quoi);
  return static_cast<int>(lue.v);
}

// The lines are held by reference, so the list must outlive the cursor and every line it returns.
Parcours::Parcours(const std::vector<Ligne>& lignes, std::size_t debut, std::size_t fin,
                   std::string nature)
    : lignes_(lignes), position_(debut), fin_(fin), nature_(std::move(nature)) {}

const Ligne& Parcours::trouver(std::string_view debut) {
  for (std::size_t i = position_; i < fin_; ++i) {
    if (commence_par(lignes_[i].texte, debut)) {
      position_ = i + 1;
      return lignes_[i];
    }
  }
  const std::string attendu = "« " + std::string(sans_blancs(debut)) + " »";
  if (const Ligne* abimee = ligne_abimee(debut))
    throw ErreurLecture(abimee->numero, "ligne abîmée : " + attendu + " attendu, lu « " +
                                            texte_affichable(sans_blancs(abimee->texte), 60) +
                                            " »");
  throw ErreurLecture(derniere_ligne(), nature_ + ", " + attendu + " manque");
}

const Ligne* Parcours::ligne_abimee(std::string_view debut) const {
  // The label up to its first accented letter, long enough to name it.
  const std::string_view ascii = debut.substr(0, std::min(debut.size(), premier_non_ascii(debut)));
  if (ascii.size() == debut.size() || sans_blancs(ascii).size() < 6) return nullptr;
  for (std::size_t i = position_; i < fin_; ++i)
    if (commence_par(lignes_[i].texte, ascii)) return &lignes_[i];
  return nullptr;
}

const Ligne* Parcours::trouver_avant(std::string_view debut, std::string_view borne) {
  for (std::size_t i = position_; i < fin_; ++i) {
    if (commence_par(lignes_[i].texte, debut)) {
      position_ = i + 1;
      return &lignes_[i];
    }
    // Tested after `debut`, so a line that begins with both texts counts as found.
    if (commence_par(lignes_[i].texte, borne)) return nullptr;
  }
  return nullptr;
}

Valeur Parcours::valeur(std::string_view debut, std::string_view apres, const std::string& quoi) {
  // The line was found by this same `debut`, so only the ending or the number can still be
  // refused.
  return lire_valeur(trouver(debut), debut, apres, quoi);
}

Vecteur Parcours::vecteur(const std::string_view (&debuts)[3], std::string_view apres,
                          const std::string& quoi) {
  Vecteur lu;
  // Separate statements fix the order: each call moves the position, and X, Y and Z must be found
  // in that order.
  lu.x = valeur(debuts[0], apres, "la composante X de " + quoi);
  lu.y = valeur(debuts[1], apres, "la composante Y de " + quoi);
  lu.z = valeur(debuts[2], apres, "la composante Z de " + quoi);
  return lu;
}

const Ligne& Parcours::suivante() {
  // Stops at the end of the block, even when the file goes on with another one.
  if (position_ >= fin_)
    throw ErreurLecture(derniere_ligne(), nature_ + ", le fichier s'arrête là");
  return lignes_[position_++];
}

int Parcours::derniere_ligne() const {
  // `fin_` is excluded, hence the line before it. The result 0 makes the message speak of the
  // whole file.
  return fin_ > 0 && fin_ <= lignes_.size() ? lignes_[fin_ - 1].numero : 0;
}

}  // namespace dessin
