// Drawing helpers: UTF-8 text in DejaVu Sans (read from its own files,
// trace/polices), placed by its anchor from the face's ascent and descent
// and the text's advance width; invalid UTF-8 replaced byte by byte by
// U+FFFD after the table of well-formed byte sequences (Unicode, chapter
// 3); lines and their styles; plot frames with grid lines, ticks and labels
// thinned to every k-th one where neighbours would touch; legends and discs.
#include "trace/graphique.h"

#include "astro/constantes.h"
#include "trace/polices.h"

#include <algorithm>
#include <cmath>

namespace trace {

namespace {

const Couleur kGrille{0.86, 0.86, 0.86, 1.0};
const Couleur kCadre{0.15, 0.15, 0.15, 1.0};

// Selects DejaVu Sans (regular or bold) at the style's size, points.
void prendre_police(cairo_t* cr, const Police& police) { choisir_police(cr, police.gras, police.taille); }

// Sets a colour as the context's source.
void couleur(cairo_t* cr, const Couleur& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Offset from the anchor to the start of the text's baseline, for a text
// `largeur` wide whose face rises `ascent` above and drops `descent` below
// its baseline.
Point decalage(Ancre ancre, double largeur, double ascent, double descent) {
  double dx = 0.0, dy = 0.0;
  switch (ancre) {
    case Ancre::haut_gauche: case Ancre::gauche: case Ancre::bas_gauche: dx = 0.0; break;
    case Ancre::haut: case Ancre::centre: case Ancre::bas: dx = -largeur / 2; break;
    case Ancre::haut_droite: case Ancre::droite: case Ancre::bas_droite: dx = -largeur; break;
  }
  switch (ancre) {
    case Ancre::haut_gauche: case Ancre::haut: case Ancre::haut_droite: dy = ascent; break;
    case Ancre::gauche: case Ancre::centre: case Ancre::droite: dy = (ascent - descent) / 2; break;
    case Ancre::bas_gauche: case Ancre::bas: case Ancre::bas_droite: dy = -descent; break;
  }
  return {dx, dy};
}

// Advance width of a text and the ascent and descent of its face (points),
// in the style now chosen on the context.
struct Mesure {
  double largeur, ascent, descent;
};
Mesure mesurer(cairo_t* cr, const std::string& texte) {
  cairo_text_extents_t t;
  cairo_font_extents_t f;
  cairo_text_extents(cr, texte.c_str(), &t);
  cairo_font_extents(cr, &f);
  return {t.x_advance, f.ascent, f.descent};
}

}  // namespace

std::string utf8_valide(const std::string& texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  const auto* o = reinterpret_cast<const unsigned char*>(texte.data());
  const std::size_t n = texte.size();
  std::size_t k = 0;
  while (k < n) {
    unsigned c = o[k];
    // Length of the sequence this byte starts, and the range of its second
    // byte that excludes overlong forms, surrogates and code points beyond
    // U+10FFFF (the table of well-formed sequences of Unicode, chapter 3).
    std::size_t longueur = 0;
    unsigned bas = 0x80, haut = 0xBF;
    if (c < 0x80) longueur = 1;
    else if (c >= 0xC2 && c <= 0xDF) longueur = 2;
    else if (c == 0xE0) longueur = 3, bas = 0xA0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) longueur = 3;
    else if (c == 0xED) longueur = 3, haut = 0x9F;
    else if (c == 0xF0) longueur = 4, bas = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) longueur = 4;
    else if (c == 0xF4) longueur = 4, haut = 0x8F;
    bool bonne = longueur > 0 && k + longueur <= n;
    for (std::size_t j = 1; bonne && j < longueur; ++j) {
      unsigned d = o[k + j];
      bonne = j == 1 ? (d >= bas && d <= haut) : (d >= 0x80 && d <= 0xBF);
    }
    if (bonne) {
      sortie.append(texte, k, longueur);
      k += longueur;
    } else {
      sortie += "\xEF\xBF\xBD";  // U+FFFD
      ++k;
    }
  }
  return sortie;
}

Point taille_texte(cairo_t* cr, const std::string& texte, const Police& police) {
  cairo_save(cr);
  prendre_police(cr, police);
  Mesure m = mesurer(cr, utf8_valide(texte));
  cairo_restore(cr);
  return {m.largeur, m.ascent + m.descent};
}

void ecrire(cairo_t* cr, const std::string& texte, double x, double y, Ancre ancre,
            const Police& police, double angle) {
  const std::string propre = utf8_valide(texte);
  cairo_save(cr);
  prendre_police(cr, police);
  Mesure m = mesurer(cr, propre);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  Point d = decalage(ancre, m.largeur, m.ascent, m.descent);
  couleur(cr, police.couleur);
  cairo_move_to(cr, d.x, d.y);
  cairo_show_text(cr, propre.c_str());
  cairo_new_path(cr);
  cairo_restore(cr);
}

double ecrire_lignes(cairo_t* cr, const std::string& texte, double x, double y, Ancre ancre,
                     const Police& police, double interligne) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  while (true) {
    std::size_t fin = texte.find('\n', debut);
    lignes.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  double pas = police.taille * interligne;
  double hauteur = pas * static_cast<double>(lignes.size() - 1) + taille_texte(cr, "Hg", police).y;
  // Top of the block, then each line anchored by its top at the same x.
  double haut = y;
  Ancre ligne_ancre = Ancre::haut_gauche;
  switch (ancre) {
    case Ancre::haut_gauche: case Ancre::haut: case Ancre::haut_droite: haut = y; break;
    case Ancre::gauche: case Ancre::centre: case Ancre::droite: haut = y - hauteur / 2; break;
    case Ancre::bas_gauche: case Ancre::bas: case Ancre::bas_droite: haut = y - hauteur; break;
  }
  switch (ancre) {
    case Ancre::haut_gauche: case Ancre::gauche: case Ancre::bas_gauche: ligne_ancre = Ancre::haut_gauche; break;
    case Ancre::haut: case Ancre::centre: case Ancre::bas: ligne_ancre = Ancre::haut; break;
    case Ancre::haut_droite: case Ancre::droite: case Ancre::bas_droite: ligne_ancre = Ancre::haut_droite; break;
  }
  for (std::size_t k = 0; k < lignes.size(); ++k)
    ecrire(cr, lignes[k], x, haut + pas * static_cast<double>(k), ligne_ancre, police);
  return hauteur;
}

void appliquer(cairo_t* cr, const Trait& trait) {
  couleur(cr, trait.couleur);
  cairo_set_line_width(cr, trait.epaisseur);
  cairo_set_dash(cr, trait.tirets.data(), static_cast<int>(trait.tirets.size()), 0.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, trait.tirets.empty() ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

void tracer_polyligne(cairo_t* cr, const std::vector<Point>& points, const Trait& trait, bool fermee) {
  if (points.size() < 2) return;
  cairo_save(cr);
  appliquer(cr, trait);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t k = 1; k < points.size(); ++k) cairo_line_to(cr, points[k].x, points[k].y);
  if (fermee) cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
}

Point Repere::page(double x, double y) const {
  return {cadre.x + (x - xmin) / (xmax - xmin) * cadre.largeur,
          cadre.y + cadre.hauteur - (y - ymin) / (ymax - ymin) * cadre.hauteur};
}

namespace {

// Light grid lines across the frame at every tick of both axes.
void tracer_grille(cairo_t* cr, const Repere& repere, const Axe& axe_x, const Axe& axe_y) {
  const Rectangle& c = repere.cadre;
  appliquer(cr, Trait{kGrille, 0.5, {}});
  for (const auto& g : axe_x.graduations) {
    double x = repere.page(g.valeur, repere.ymin).x;
    cairo_move_to(cr, x, c.y);
    cairo_line_to(cr, x, c.y + c.hauteur);
  }
  for (const auto& g : axe_y.graduations) {
    double y = repere.page(repere.xmin, g.valeur).y;
    cairo_move_to(cr, c.x, y);
    cairo_line_to(cr, c.x + c.largeur, y);
  }
  cairo_stroke(cr);
}

// The frame, and the tick marks `marque` points long outside it.
void tracer_cadre_et_marques(cairo_t* cr, const Repere& repere, const Axe& axe_x, const Axe& axe_y, double marque) {
  const Rectangle& c = repere.cadre;
  appliquer(cr, Trait{kCadre, 0.8, {}});
  cairo_rectangle(cr, c.x, c.y, c.largeur, c.hauteur);
  for (const auto& g : axe_x.graduations) {
    double x = repere.page(g.valeur, repere.ymin).x;
    cairo_move_to(cr, x, c.y + c.hauteur);
    cairo_line_to(cr, x, c.y + c.hauteur + marque);
  }
  for (const auto& g : axe_y.graduations) {
    double y = repere.page(repere.xmin, g.valeur).y;
    cairo_move_to(cr, c.x, y);
    cairo_line_to(cr, c.x - marque, y);
  }
  cairo_stroke(cr);
}

// Every how many of `n` ticks, `ecart` points apart, a label is written so
// that neighbouring labels keep `place` points: the least such step.
std::size_t saut_des_etiquettes(std::size_t n, double ecart, double place) {
  std::size_t saut = 1;
  while (saut < n && ecart * static_cast<double>(saut) < place) ++saut;
  return saut;
}

// The labels of the x ticks under the frame and its tick marks: every k-th
// one when neighbours would come closer than 6 points.
void ecrire_graduations_x(cairo_t* cr, const Repere& repere, const Axe& axe_x, const Police& police, double marque) {
  const Rectangle& c = repere.cadre;
  const auto& g = axe_x.graduations;
  double plus_large = 0.0;
  for (const auto& t : g) plus_large = std::max(plus_large, taille_texte(cr, t.texte, police).x);
  double ecart = g.size() > 1 ? std::fabs(repere.page(g[1].valeur, 0).x - repere.page(g[0].valeur, 0).x) : 0.0;
  std::size_t saut = saut_des_etiquettes(g.size(), ecart, plus_large + 6.0);
  for (std::size_t k = 0; k < g.size(); k += saut)
    ecrire(cr, g[k].texte, repere.page(g[k].valeur, repere.ymin).x, c.y + c.hauteur + marque + 3, Ancre::haut, police);
}

// The labels of the y ticks left of the frame: every k-th one when
// neighbours, `hauteur_texte` points high, would come closer than 2 points.
// Returns the width of the widest label written (points).
double ecrire_graduations_y(cairo_t* cr, const Repere& repere, const Axe& axe_y, const Police& police, double marque,
                            double hauteur_texte) {
  const Rectangle& c = repere.cadre;
  const auto& g = axe_y.graduations;
  double ecart = g.size() > 1 ? std::fabs(repere.page(0, g[1].valeur).y - repere.page(0, g[0].valeur).y) : 0.0;
  std::size_t saut = saut_des_etiquettes(g.size(), ecart, hauteur_texte + 2.0);
  double plus_large = 0.0;
  for (std::size_t k = 0; k < g.size(); k += saut) {
    ecrire(cr, g[k].texte, c.x - marque - 3, repere.page(repere.xmin, g[k].valeur).y, Ancre::droite, police);
    plus_large = std::max(plus_large, taille_texte(cr, g[k].texte, police).x);
  }
  return plus_large;
}

}  // namespace

// The steps, in drawing order: 1. the grid lines; 2. the frame and tick
// marks over them; 3. the labels of x, then of y; 4. both axis titles, that
// of y turned a quarter turn beside the widest y label.
void tracer_axes(cairo_t* cr, const Repere& repere, const Axe& axe_x, const Axe& axe_y) {
  const Rectangle& c = repere.cadre;
  const Police graduation{9.0, false, kCadre};
  const Police titre{11.0, false, kCadre};
  const double marque = 4.0;  // points: length of a tick mark
  cairo_save(cr);
  tracer_grille(cr, repere, axe_x, axe_y);
  tracer_cadre_et_marques(cr, repere, axe_x, axe_y, marque);
  ecrire_graduations_x(cr, repere, axe_x, graduation, marque);
  double hauteur_texte = taille_texte(cr, "Hg", graduation).y;
  double plus_large_y = ecrire_graduations_y(cr, repere, axe_y, graduation, marque, hauteur_texte);
  ecrire(cr, axe_x.titre, c.x + c.largeur / 2, c.y + c.hauteur + marque + 6 + hauteur_texte, Ancre::haut, titre);
  ecrire(cr, axe_y.titre, c.x - marque - 9 - plus_large_y, c.y + c.hauteur / 2, Ancre::bas, titre, -astro::pi / 2);
  cairo_restore(cr);
}

namespace {
constexpr double kEchantillon = 26.0;  // points: the line drawn before each legend text
constexpr double kMarge = 6.0;
}  // namespace

Point taille_legende(cairo_t* cr, const std::vector<EntreeLegende>& entrees, const Police& police) {
  double largeur = 0.0;
  for (const auto& e : entrees) largeur = std::max(largeur, taille_texte(cr, e.texte, police).x);
  double hauteur = static_cast<double>(entrees.size()) * police.taille * 1.4;
  return {largeur + kEchantillon + 3 * kMarge, hauteur + 2 * kMarge - police.taille * 0.4};
}

void tracer_legende(cairo_t* cr, const std::vector<EntreeLegende>& entrees, double x, double y,
                    const Police& police) {
  if (entrees.empty()) return;
  Point taille = taille_legende(cr, entrees, police);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, taille.x, taille.y);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.88);
  cairo_fill_preserve(cr);
  appliquer(cr, Trait{Couleur{0.6, 0.6, 0.6, 1}, 0.6, {}});
  cairo_stroke(cr);
  for (std::size_t k = 0; k < entrees.size(); ++k) {
    const auto& e = entrees[k];
    double yl = y + kMarge + police.taille * 0.5 + static_cast<double>(k) * police.taille * 1.4;
    if (e.avec_trait) {
      appliquer(cr, e.trait);
      cairo_move_to(cr, x + kMarge, yl);
      cairo_line_to(cr, x + kMarge + kEchantillon, yl);
      cairo_stroke(cr);
    }
    if (e.avec_marque) disque(cr, Point{x + kMarge + kEchantillon / 2, yl}, 3.2, e.trait.couleur, {}, 0.0);
    ecrire(cr, e.texte, x + 2 * kMarge + kEchantillon, yl, Ancre::gauche, police);
  }
  cairo_restore(cr);
}

void disque(cairo_t* cr, Point centre, double rayon, const Couleur& fond, const Couleur& bord,
            double epaisseur) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, rayon, 0, 2 * astro::pi);
  couleur(cr, fond);
  if (epaisseur > 0) {
    cairo_fill_preserve(cr);
    couleur(cr, bord);
    cairo_set_line_width(cr, epaisseur);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void fond_blanc(cairo_t* cr, double largeur, double hauteur) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, largeur, hauteur);
  cairo_fill(cr);
  cairo_restore(cr);
}

void dessiner_page(const std::string& chemin, const Dimensions& dimensions,
                   const std::function<void(cairo_t*, const Rectangle&)>& dessiner) {
  auto surface = Surface::ouvrir(chemin, dimensions);
  fond_blanc(surface->contexte(), surface->largeur(), surface->hauteur());
  dessiner(surface->contexte(), Rectangle{0, 0, surface->largeur(), surface->hauteur()});
  surface->terminer();
}

}  // namespace trace
