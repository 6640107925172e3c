// The chart of a Pareto front: its texts made from the front and the
// mission, its axes fitted to the points, then the drawing in layers — the
// axes, the shaded region the front dominates, the record's line, the
// staircase, the markers, the labels placed where they hide nothing, the
// caption.
#include "periple/image_front.h"

#include "astro/constantes.h"
#include "astro/texte.h"
#include "periple/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace periple {

namespace {

// Days in a Julian year, for the durations in years.
constexpr double kJoursParAn = 365.25;

const trace::Couleur kTexte{0.10, 0.10, 0.10, 1.0};
const trace::Couleur kEscalier{0.06, 0.20, 0.50, 1.0};
const trace::Couleur kDomine{0.10, 0.35, 0.80, 0.08};
const trace::Couleur kRecord{0.75, 0.10, 0.10, 1.0};
const trace::Couleur kCadreEtiquette{0.60, 0.60, 0.60, 1.0};

const trace::Police kPoliceTitre{14.0, true, kTexte};
const trace::Police kPoliceSousTitre{10.0, false, kTexte};
const trace::Police kPoliceEtiquette{9.0, false, kTexte};
const trace::Police kPoliceRecord{9.0, false, kRecord};
const trace::Police kPoliceLegende{9.0, false, {0.25, 0.25, 0.25, 1.0}};
const trace::Police kPoliceGraduation{9.0, false, kTexte};  // as tracer_axes writes the ticks

// Points: radius of a marker, of the ring about a labelled one; the white
// margin inside a label's box; the space kept about what a label must not
// cover.
constexpr double kRayonPoint = 3.4;
constexpr double kRayonAnneau = 6.5;
constexpr double kMargeEtiquette = 3.0;
constexpr double kEcart = 2.0;

// Fractions of each axis' span left beyond the points.
constexpr double kMargeX = 0.06;
constexpr double kMargeY = 0.12;

// Ticks aimed at on each axis.
constexpr int kGraduationsX = 8;
constexpr int kGraduationsY = 7;

// ---- Texts ----------------------------------------------------------------

// "3461,2 jours (9,48 ans)".
std::string jours_et_ans(double jours) {
  return trace::nombre_francais(jours, 1) + " jours (" + trace::nombre_francais(jours / kJoursParAn, 2) + " ans)";
}

std::string km_s(double v) { return trace::nombre_francais(v, 4) + " km/s"; }

std::string legende(const std::vector<PointPareto>& front, bool record) {
  const double court = front.front().duree_j, long_ = front.back().duree_j;
  std::string t = front.size() == 1 ? "Un seul tour non dominé, en " + jours_et_ans(court)
                                    : astro::formater("%zu tours non dominés, de ", front.size()) +
                                          jours_et_ans(court) + " à " + jours_et_ans(long_);
  t += " : aucun autre tour trouvé n'est à la fois plus court et de moindre Δv\n";
  t += "En escalier, la limite du front ; teintée, au-dessus et à droite, la zone des tours qu'il domine";
  if (record) t += " ; en tirets, le record connu du problème";
  return t;
}

// ---- Axes -----------------------------------------------------------------

struct Etendue {
  double bas, haut;
};

// [bas, haut] widened by `marge` of its span on each side, kept at or above
// `plancher` when it starts there; a span of zero widened to ±5 % of its
// value (at least ±`demi_min`).
Etendue elargir(double bas, double haut, double marge, double demi_min, double plancher) {
  const double m = haut > bas ? marge * (haut - bas) : std::max(0.05 * std::fabs(bas), demi_min);
  return {bas >= plancher ? std::max(plancher, bas - m) : bas - m, haut + m};
}

// Ticks of a logarithmic axis over [lbas, lhaut] (decimal logarithms of
// km/s): the values m·10^k within it for the mantissas m of the finest
// ladder — (1, 2, 3, 5), (1, 2, 5), (1) — that gives at most 10 ticks,
// each placed at its logarithm and written as a plain number ("0,2", "50").
std::vector<trace::Graduation> graduations_logarithmiques(double lbas, double lhaut) {
  const std::array<std::vector<double>, 3> echelles{{{1, 2, 3, 5}, {1, 2, 5}, {1}}};
  std::vector<trace::Graduation> g;
  for (const std::vector<double>& mantisses : echelles) {
    g.clear();
    for (int k = static_cast<int>(std::floor(lbas)); k <= static_cast<int>(std::ceil(lhaut)) && g.size() <= 10; ++k)
      for (double m : mantisses) {
        const double v = m * std::pow(10.0, k), l = std::log10(v);
        if (l >= lbas && l <= lhaut) g.push_back({l, trace::nombre_francais(v, std::max(0, -k))});
      }
    if (g.size() <= 10) break;
  }
  return g;
}

struct Axes {
  trace::Axe x, y;
  bool logarithmique = false;
};

// The duration axis (days), and the Δv axis (km/s, or its logarithm).
Axes axes_front(const GraphiqueFront& g) {
  const double x0 = g.points.front().x, x1 = g.points.back().x;
  double y0 = g.points.back().y, y1 = g.points.front().y;
  if (g.record_km_s) y0 = std::min(y0, *g.record_km_s), y1 = std::max(y1, *g.record_km_s);
  Axes a;
  const Etendue ex = elargir(x0, x1, kMargeX, 1.0, 0.0);
  a.x = {ex.bas, ex.haut, trace::graduations_numeriques(ex.bas, ex.haut, kGraduationsX), "Durée totale du tour (jours)"};
  a.logarithmique = y0 > 0.0 && y1 >= kRapportLogarithmique * y0;
  if (a.logarithmique) {
    const Etendue ey = elargir(std::log10(y0), std::log10(y1), kMargeY, 0.01, -std::numeric_limits<double>::infinity());
    a.y = {ey.bas, ey.haut, graduations_logarithmiques(ey.bas, ey.haut), "Δv total (km/s, échelle logarithmique)"};
  } else {
    const Etendue ey = elargir(y0, y1, kMargeY, 0.1, 0.0);
    a.y = {ey.bas, ey.haut, trace::graduations_numeriques(ey.bas, ey.haut, kGraduationsY), "Δv total (km/s)"};
  }
  return a;
}

// Height (points) of a block of text lines as trace::ecrire_lignes writes it.
double hauteur_lignes(cairo_t* cr, const std::string& texte, const trace::Police& police) {
  const auto lignes = static_cast<double>(std::count(texte.begin(), texte.end(), '\n'));
  return police.taille * 1.25 * lignes + trace::taille_texte(cr, "Hg", police).y;
}

// Width (points) of the widest line of a block.
double largeur_lignes(cairo_t* cr, const std::string& texte, const trace::Police& police) {
  double l = 0.0;
  std::size_t debut = 0;
  while (debut <= texte.size()) {
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    l = std::max(l, trace::taille_texte(cr, texte.substr(debut, fin - debut), police).x);
    debut = fin + 1;
  }
  return l;
}

// Points below the frame: the ticks and the x title that tracer_axes
// writes, then the caption.
constexpr double kSousLeCadre = 40.0;
constexpr double kHautDuCadre = 56.0;

// ---- Placing the labels ---------------------------------------------------

bool se_touchent(const trace::Rectangle& a, const trace::Rectangle& b) {
  return a.x < b.x + b.largeur && b.x < a.x + a.largeur && a.y < b.y + b.hauteur && b.y < a.y + a.hauteur;
}

bool contient(const trace::Rectangle& dehors, const trace::Rectangle& r) {
  return r.x >= dehors.x && r.y >= dehors.y && r.x + r.largeur <= dehors.x + dehors.largeur &&
         r.y + r.hauteur <= dehors.y + dehors.hauteur;
}

trace::Rectangle elargi(const trace::Rectangle& r, double e) {
  return {r.x - e, r.y - e, r.largeur + 2 * e, r.hauteur + 2 * e};
}

// The box of an axis-aligned segment from a to b, `e` points on each side.
trace::Rectangle boite_segment(trace::Point a, trace::Point b, double e) {
  return {std::min(a.x, b.x) - e, std::min(a.y, b.y) - e, std::fabs(b.x - a.x) + 2 * e, std::fabs(b.y - a.y) + 2 * e};
}

// The staircase on the page: up from the first point to the frame's top,
// then from each point across to the next one's duration and down to it,
// then across from the last point to the frame's right edge.
std::vector<trace::Point> escalier(const RepereFront& repere, const std::vector<trace::Point>& points) {
  const trace::Rectangle& c = repere.repere.cadre;
  std::vector<trace::Point> e;
  const trace::Point premier = repere.page(points.front());
  e.push_back({premier.x, c.y});
  e.push_back(premier);
  for (std::size_t k = 1; k < points.size(); ++k) {
    const trace::Point p = repere.page(points[k]);
    e.push_back({p.x, e.back().y});
    e.push_back(p);
  }
  e.push_back({c.x + c.largeur, e.back().y});
  return e;
}

// What a label must not cover: the markers, the staircase, the record's
// line, the labels placed before it (page points).
struct Obstacles {
  std::vector<trace::Rectangle> boites;
  int compter(const trace::Rectangle& r) const {
    int n = 0;
    for (const trace::Rectangle& b : boites) n += se_touchent(r, b) ? 1 : 0;
    return n;
  }
};

Obstacles obstacles_front(const RepereFront& repere, const GraphiqueFront& g) {
  Obstacles o;
  for (const trace::Point& q : g.points) {
    const trace::Point p = repere.page(q);
    o.boites.push_back({p.x - kRayonAnneau, p.y - kRayonAnneau, 2 * kRayonAnneau, 2 * kRayonAnneau});
  }
  const std::vector<trace::Point> e = escalier(repere, g.points);
  for (std::size_t k = 1; k < e.size(); ++k) o.boites.push_back(boite_segment(e[k - 1], e[k], 1.0));
  if (g.record_km_s) {
    const double y = repere.page({repere.repere.xmin, *g.record_km_s}).y;
    o.boites.push_back(boite_segment({repere.repere.cadre.x, y}, {repere.repere.cadre.x + repere.repere.cadre.largeur, y}, 1.0));
  }
  return o;
}

// Of the candidate boxes, the first inside `cadre` that touches no
// obstacle; else the one that touches fewest, moved inside the frame.
trace::Rectangle choisir(const std::vector<trace::Rectangle>& candidats, const trace::Rectangle& cadre,
                         const Obstacles& o) {
  const trace::Rectangle dedans = elargi(cadre, -kEcart);
  const trace::Rectangle* meilleur = nullptr;
  int moins = 0;
  for (const trace::Rectangle& r : candidats) {
    if (!contient(dedans, r)) continue;
    const int n = o.compter(elargi(r, kEcart));
    if (n == 0) return r;
    if (meilleur == nullptr || n < moins) meilleur = &r, moins = n;
  }
  trace::Rectangle r = meilleur ? *meilleur : candidats.front();
  r.x = std::clamp(r.x, dedans.x, std::max(dedans.x, dedans.x + dedans.largeur - r.largeur));
  r.y = std::clamp(r.y, dedans.y, std::max(dedans.y, dedans.y + dedans.hauteur - r.hauteur));
  return r;
}

// Boxes of size (l, h) around the page point p: in each of eight
// directions, the nearest corner or side `d` points from p, d growing.
std::vector<trace::Rectangle> autour(trace::Point p, double l, double h) {
  constexpr std::array<double, 7> kDistances{6, 14, 28, 48, 80, 130, 200};
  constexpr std::array<std::pair<int, int>, 8> kSens{{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  std::vector<trace::Rectangle> c;
  for (double d : kDistances)
    for (const auto& [sx, sy] : kSens) {
      const double x = sx > 0 ? p.x + d : sx < 0 ? p.x - d - l : p.x - l / 2;
      const double y = sy > 0 ? p.y + d : sy < 0 ? p.y - d - h : p.y - h / 2;
      c.push_back({x, y, l, h});
    }
  return c;
}

// Boxes of size (l, h) along the record's line at page height y: above it
// at its right end, at its left end, then below, then further in.
std::vector<trace::Rectangle> le_long_du_record(const trace::Rectangle& cadre, double y, double l, double h) {
  std::vector<trace::Rectangle> c;
  for (double retrait : {6.0, 0.25 * cadre.largeur, 0.5 * cadre.largeur - l / 2})
    for (bool dessus : {true, false}) {
      const double haut = dessus ? y - 3.0 - h : y + 3.0;
      c.push_back({cadre.x + cadre.largeur - retrait - l, haut, l, h});
      c.push_back({cadre.x + retrait, haut, l, h});
    }
  return c;
}

// Size (points) of a label's box: its text and white margin.
trace::Point taille_etiquette(cairo_t* cr, const std::string& texte, const trace::Police& police) {
  return {largeur_lignes(cr, texte, police) + 2 * kMargeEtiquette, hauteur_lignes(cr, texte, police) + 2 * kMargeEtiquette};
}

// ---- Drawing --------------------------------------------------------------

void ecrire_etiquette(cairo_t* cr, const trace::Rectangle& r, const std::string& texte, const trace::Police& police) {
  cairo_save(cr);
  cairo_rectangle(cr, r.x, r.y, r.largeur, r.hauteur);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill_preserve(cr);
  trace::appliquer(cr, trace::Trait{kCadreEtiquette, 0.5, {}});
  cairo_stroke(cr);
  cairo_restore(cr);
  trace::ecrire_lignes(cr, texte, r.x + kMargeEtiquette, r.y + kMargeEtiquette, trace::Ancre::haut_gauche, police);
}

// A thin line from the point p to the nearest point of its label's box,
// when the box does not touch the point's ring.
void tracer_renvoi(cairo_t* cr, trace::Point p, const trace::Rectangle& r) {
  const trace::Point q{std::clamp(p.x, r.x, r.x + r.largeur), std::clamp(p.y, r.y, r.y + r.hauteur)};
  if (std::hypot(q.x - p.x, q.y - p.y) <= kRayonAnneau + 4.0) return;
  const double d = std::hypot(q.x - p.x, q.y - p.y);
  const trace::Point depart{p.x + (q.x - p.x) * kRayonAnneau / d, p.y + (q.y - p.y) * kRayonAnneau / d};
  trace::tracer_polyligne(cr, {depart, q}, trace::Trait{kCadreEtiquette, 0.7, {}});
}

// The region the front dominates, lightly shaded, then the staircase.
void tracer_escalier(cairo_t* cr, const RepereFront& repere, const GraphiqueFront& g) {
  const trace::Rectangle& c = repere.repere.cadre;
  const std::vector<trace::Point> e = escalier(repere, g.points);
  cairo_save(cr);
  cairo_move_to(cr, e.front().x, e.front().y);
  for (const trace::Point& p : e) cairo_line_to(cr, p.x, p.y);
  cairo_line_to(cr, c.x + c.largeur, c.y);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, kDomine.r, kDomine.g, kDomine.b, kDomine.a);
  cairo_fill(cr);
  cairo_restore(cr);
  trace::tracer_polyligne(cr, e, trace::Trait{kEscalier, 1.3, {}});
}

void tracer_record(cairo_t* cr, const RepereFront& repere, double record) {
  const trace::Rectangle& c = repere.repere.cadre;
  const double y = repere.page({repere.repere.xmin, record}).y;
  trace::tracer_polyligne(cr, {{c.x, y}, {c.x + c.largeur, y}}, trace::Trait{kRecord, 1.2, {6.0, 4.0}});
}

// Every marker, then the two labelled ones again over their neighbours,
// each with a ring.
void tracer_points(cairo_t* cr, const RepereFront& repere, const GraphiqueFront& g) {
  for (const trace::Point& q : g.points)
    trace::disque(cr, repere.page(q), kRayonPoint, kCouleurPointFront, kEscalier, 0.6);
  for (const trace::Point& q : {g.points.front(), g.points.back()}) {
    const trace::Point p = repere.page(q);
    trace::disque(cr, p, kRayonPoint, kCouleurPointFront, kEscalier, 0.6);
    cairo_save(cr);
    trace::appliquer(cr, trace::Trait{kTexte, 1.1, {}});
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, kRayonAnneau, 0, 2 * astro::pi);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

}  // namespace

GraphiqueFront graphique_front(const Probleme& p, const std::vector<PointPareto>& front) {
  GraphiqueFront g;
  const DefinitionTour& d = p.definition();
  g.titre = "Front de Pareto Δv total / durée — " + d.nom;
  g.sous_titre = texte_sequence(d);
  for (const PointPareto& q : front) g.points.push_back({q.duree_j, q.dv_km_s});
  // The Δv axis is the objective's only when the objective is minimised.
  if (d.record && !p.a_maximiser()) {
    g.record_km_s = *d.record;
    g.etiquette_record = "Record du problème : " + km_s(*d.record);
  }
  if (front.empty()) return g;
  g.legende = legende(front, g.record_km_s.has_value());
  const PointPareto &court = front.front(), &econome = front.back();
  if (front.size() == 1) {
    g.etiquette_courte = "Seul tour du front : Δv " + km_s(court.dv_km_s) + "\nen " + jours_et_ans(court.duree_j);
    return g;
  }
  g.etiquette_courte = "Le plus court : " + jours_et_ans(court.duree_j) + "\nΔv " + km_s(court.dv_km_s);
  g.etiquette_econome = "Δv le plus bas : " + km_s(econome.dv_km_s) + "\nen " + jours_et_ans(econome.duree_j);
  return g;
}

trace::Point RepereFront::page(trace::Point duree_dv) const {
  return repere.page(duree_dv.x, logarithmique ? std::log10(duree_dv.y) : duree_dv.y);
}

RepereFront repere_front(cairo_t* cr, const trace::Rectangle& zone, const GraphiqueFront& g) {
  const Axes a = axes_front(g);
  double large_y = 0.0;
  for (const trace::Graduation& t : a.y.graduations)
    large_y = std::max(large_y, trace::taille_texte(cr, t.texte, kPoliceGraduation).x);
  const double legende = g.legende.empty() ? 0.0 : hauteur_lignes(cr, g.legende, kPoliceLegende) + 8.0;
  trace::Rectangle c{zone.x + large_y + 40.0, zone.y + kHautDuCadre, 0, 0};
  c.largeur = std::max(1.0, zone.x + zone.largeur - 24.0 - c.x);
  c.hauteur = std::max(1.0, zone.y + zone.hauteur - 12.0 - kSousLeCadre - legende - c.y);
  return {{c, a.x.min, a.x.max, a.y.min, a.y.max}, a.logarithmique};
}

PlacesFront placer_etiquettes_front(cairo_t* cr, const RepereFront& repere, const GraphiqueFront& g) {
  PlacesFront places;
  if (g.points.empty()) return places;
  Obstacles o = obstacles_front(repere, g);
  if (g.record_km_s) {
    const trace::Point t = taille_etiquette(cr, g.etiquette_record, kPoliceRecord);
    const double y = repere.page({repere.repere.xmin, *g.record_km_s}).y;
    places.record = choisir(le_long_du_record(repere.repere.cadre, y, t.x, t.y), repere.repere.cadre, o);
    o.boites.push_back(*places.record);
  }
  const std::array<std::pair<const std::string*, trace::Point>, 2> etiquettes{
      {{&g.etiquette_courte, g.points.front()}, {&g.etiquette_econome, g.points.back()}}};
  for (const auto& [texte, q] : etiquettes) {
    if (texte->empty()) continue;
    const trace::Point t = taille_etiquette(cr, *texte, kPoliceEtiquette);
    const trace::Point p = repere.page(q);
    const trace::Rectangle r = choisir(autour(p, t.x, t.y), repere.repere.cadre, o);
    places.points.push_back(r);
    places.reperes.push_back(p);
    o.boites.push_back(r);
  }
  return places;
}

// The steps, in drawing order: 1. the frame and its map; 2. the title and
// sub-title; 3. the axes; 4. within the frame, the dominated region, the
// record's line, the staircase and the markers; 5. the labels and their
// leader lines; 6. the caption under the x axis.
void tracer_front(cairo_t* cr, const trace::Rectangle& zone, const GraphiqueFront& g) {
  if (g.points.empty()) return;
  const RepereFront repere = repere_front(cr, zone, g);
  const trace::Rectangle& c = repere.repere.cadre;
  const Axes a = axes_front(g);
  trace::ecrire(cr, g.titre, c.x + c.largeur / 2, zone.y + 12.0, trace::Ancre::haut, kPoliceTitre);
  trace::ecrire(cr, g.sous_titre, c.x + c.largeur / 2, zone.y + 33.0, trace::Ancre::haut, kPoliceSousTitre);
  trace::tracer_axes(cr, repere.repere, a.x, a.y);
  cairo_save(cr);
  cairo_rectangle(cr, c.x, c.y, c.largeur, c.hauteur);
  cairo_clip(cr);
  tracer_escalier(cr, repere, g);
  if (g.record_km_s) tracer_record(cr, repere, *g.record_km_s);
  cairo_restore(cr);
  // Markers on the frame's edge show whole.
  tracer_points(cr, repere, g);
  const PlacesFront places = placer_etiquettes_front(cr, repere, g);
  if (places.record) ecrire_etiquette(cr, *places.record, g.etiquette_record, kPoliceRecord);
  const std::array<const std::string*, 2> textes{&g.etiquette_courte, &g.etiquette_econome};
  for (std::size_t k = 0; k < places.points.size(); ++k) {
    tracer_renvoi(cr, places.reperes[k], places.points[k]);
    ecrire_etiquette(cr, places.points[k], *textes[k], kPoliceEtiquette);
  }
  trace::ecrire_lignes(cr, g.legende, c.x, c.y + c.hauteur + kSousLeCadre, trace::Ancre::haut_gauche, kPoliceLegende);
}

void dessiner_front(const GraphiqueFront& g, const std::string& chemin, const trace::Dimensions& dimensions) {
  trace::dessiner_page(chemin, dimensions, [&](cairo_t* cr, const trace::Rectangle& page) { tracer_front(cr, page, g); });
}

}  // namespace periple
