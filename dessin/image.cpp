// The picture of a transfer as the drawing library draws it: curves and
// marks in km in the orbit's plane, seen from its pole.
#include "image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "trace/encart.h"
#include "trace/graduations.h"

namespace dessin {

namespace {

constexpr double pi = std::numbers::pi;

const trace::Couleur kConique{0.35, 0.35, 0.40, 1.0};
const trace::Couleur kArc{0.80, 0.20, 0.15, 1.0};
const trace::Couleur kAuxiliaire{0.55, 0.55, 0.60, 1.0};
const trace::Couleur kDepart{0.10, 0.55, 0.20, 1.0};
const trace::Couleur kArrivee{0.75, 0.10, 0.45, 1.0};
const trace::Couleur kApsides{0.20, 0.30, 0.70, 1.0};

trace::Point km(Point2 p) { return {p.x, p.y}; }

std::vector<trace::Point> km(const std::vector<Point2>& points) {
  std::vector<trace::Point> sortie;
  sortie.reserve(points.size());
  for (Point2 p : points) sortie.push_back(km(p));
  return sortie;
}

// A printed value in French with its own decimals.
std::string valeur(const Valeur& v) { return trace::nombre_francais(v.v, std::clamp(v.decimales, 0, 9)); }

// Colour of the central body's disc.
trace::Couleur couleur_du_corps(const std::string& corps) {
  if (corps == "Terre") return {0.25, 0.50, 0.85, 1.0};
  if (corps == "Mars") return {0.85, 0.40, 0.20, 1.0};
  if (corps == "Soleil") return {0.98, 0.72, 0.10, 1.0};
  return {0.60, 0.60, 0.60, 1.0};
}

// The greatest distance from the focus the picture must hold, km: the
// whole ellipse, or for a hyperbola the points and its perigee, with room.
double etendue(const Conique& c) {
  if (!c.hyperbole) return c.a * (1 + c.e);
  return 1.3 * std::max({c.r1, c.r2, 3 * c.a * (c.e - 1)});
}

// The part of an asymptote (a segment from the hyperbola's centre) that
// lies within `rayon_max` km of the focus, or nothing. Used when the centre,
// a·e from the focus, lies beyond that frame, as when e is barely above 1:
// whole segments would set the scale to the centre and leave the branch a
// dot.
std::vector<Point2> dans_le_cadre(const std::vector<Point2>& ligne, double rayon_max) {
  Point2 o = ligne.front(), b = ligne.back();
  double l = std::hypot(b.x - o.x, b.y - o.y);
  if (!(l > 0)) return {};
  double ux = (b.x - o.x) / l, uy = (b.y - o.y) / l;
  // |o + t·u| = rayon_max: t² + 2·t·(o·u) + |o|² − rayon_max² = 0.
  double ou = o.x * ux + o.y * uy;
  double discriminant = ou * ou - (o.x * o.x + o.y * o.y - rayon_max * rayon_max);
  if (discriminant <= 0) return {};
  double debut = std::max(0.0, -ou - std::sqrt(discriminant)), fin = -ou + std::sqrt(discriminant);
  if (fin <= debut) return {};
  return {{o.x + debut * ux, o.y + debut * uy}, {o.x + fin * ux, o.y + fin * uy}};
}

// "1 tour complet", "2 tours complets"...
std::string tours_complets(int tours) {
  return std::to_string(tours) + (tours == 1 ? " tour complet" : " tours complets");
}

// The angle swept beyond the complete revolutions, degrees, in French.
std::string angle_balaye(const Conique& c) {
  return trace::nombre_francais((c.balayage - 2 * pi * c.tours) * 180 / pi, 1) + "°";
}

// In the reference plane the node is undefined and the printed argument of
// the perigee takes its quadrant from a component that is zero up to
// rounding, so it may be the mirror image of where the perigee lies; the
// picture puts the perigee where P1 and P2 place it. When the two differ,
// the caption says where it is drawn, in degrees from the X axis in the
// sense of motion, with the printed value's decimals.
std::string perigee_dessine(const Releve& r, const Conique& c) {
  if (!c.dans_le_plan_de_reference) return "";
  double dessine = std::fmod(c.perigee * 180 / pi, 360.0);
  if (dessine < 0) dessine += 360.0;
  if (std::fabs(std::remainder(dessine - r.argument_perigee.v, 360.0)) < 0.5) return "";
  return " (périgée à " + trace::nombre_francais(dessine, std::clamp(r.argument_perigee.decimales, 0, 9)) +
         "° de l'axe X d'après P1 et P2)";
}

// The last component of a path.
std::string nom_de_fichier(const std::string& chemin) {
  std::size_t barre = chemin.find_last_of('/');
  return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// A text as printed in a fixed-width file, its blanks at both ends dropped
// and each run of blanks inside made one.
std::string sans_blancs_en_trop(const std::string& texte) {
  std::string sortie;
  for (char c : texte) {
    bool blanc = c == ' ' || c == '\t' || c == '\r';
    if (blanc && (sortie.empty() || sortie.back() == ' ')) continue;
    sortie += blanc ? ' ' : c;
  }
  if (!sortie.empty() && sortie.back() == ' ') sortie.pop_back();
  return sortie;
}

std::string legende(const Transfert& t) {
  const Releve& r = t.releve;
  const Conique& c = t.conique;
  std::string programme = r.programme == Programme::solveur ? "solveur" : "trajecto";
  std::string lignes = "Mission « " + (r.nom.empty() ? std::string("sans nom") : r.nom) + " » — " + programme +
                       (r.programme == Programme::solveur ? ", mission " : ", solution ") + std::to_string(r.numero) +
                       " du fichier " + nom_de_fichier(r.fichier);
  lignes += "\n" + std::string(c.hyperbole ? "Hyperbole" : "Ellipse") + " : demi-grand axe a = " +
            longueur_km(r.a.v, r.a.decimales) + ", excentricité e = " + valeur(r.e);
  lignes += "\nInclinaison i = " + valeur(r.i) + "°, longitude du nœud ascendant Ω = " + valeur(r.noeud) +
            "°, argument du périgée ω = " + valeur(r.argument_perigee) + "°" + perigee_dessine(r, c);
  lignes += "\nDurée du voyage : " + valeur(r.duree) + (r.duree_en_secondes ? " s" : " jours");
  if (!r.texte_cas.empty()) lignes += " — " + sans_blancs_en_trop(r.texte_cas);
  lignes += "\nVu du pôle de l'orbite (le mouvement tourne dans le sens inverse des aiguilles d'une montre)";
  if (c.tours > 0)
    lignes += " : " + tours_complets(c.tours) + " puis " + angle_balaye(c) + " jusqu'à P2";
  return lignes;
}

}  // namespace

double rayon_du_corps(const std::string& corps) {
  if (corps == "Terre") return 6378.14;
  if (corps == "Soleil") return 695700.0;
  if (corps == "Mars") return 3396.19;
  return 0.0;
}

std::string longueur_km(double km, int decimales) {
  std::string chiffres = trace::nombre_francais(std::fabs(km), std::clamp(decimales, 0, 9));
  std::size_t virgule = std::min(chiffres.find(','), chiffres.size());
  std::string groupe = km < 0 && std::fabs(km) > 0 ? "−" : "";
  for (std::size_t k = 0; k < virgule; ++k) {
    if (k > 0 && (virgule - k) % 3 == 0) groupe += "\u00a0";  // no-break space between thousands
    groupe += chiffres[k];
  }
  return groupe + chiffres.substr(virgule) + "\u00a0km";
}

trace::VueOrbites vue_du_transfert(const Transfert& t) {
  const Releve& r = t.releve;
  const Conique& c = t.conique;
  trace::VueOrbites vue;
  vue.titre = r.nom.empty() ? "Transfert" : r.nom;
  vue.legende = legende(t);
  vue.corps_central = (r.corps_central.empty() ? std::string("corps central") : r.corps_central) + " (foyer)";
  vue.rayon_corps_km = rayon_du_corps(r.corps_central);
  vue.couleur_corps = couleur_du_corps(r.corps_central);
  vue.etiquettes_hors_du_corps = true;
  vue.unite = r.corps_central == "Soleil" ? trace::UniteEchelle::automatique : trace::UniteEchelle::km;

  double rayon_max = etendue(c);
  trace::Courbe conique{km(points_conique(c, rayon_max, 720)), trace::Role::orbite, kConique, "", !c.hyperbole};
  vue.courbes.push_back(conique);
  for (auto ligne : asymptotes(c, rayon_max)) {
    if (c.a * c.e > rayon_max) ligne = dans_le_cadre(ligne, rayon_max);
    if (!ligne.empty()) vue.courbes.push_back({km(ligne), trace::Role::auxiliaire, kAuxiliaire, "", false});
  }
  // Reference direction of the node, from the focus to a little beyond the
  // conic on that side.
  double portee = std::max({c.p1.x, c.p2.x, 0.25 * rayon_max});
  for (const auto& p : conique.points_km) portee = std::max(portee, p.x);
  portee = std::max(1.1 * portee, vue.rayon_corps_km + 0.3 * rayon_max);
  vue.courbes.push_back({{{0, 0}, {portee, 0}}, trace::Role::auxiliaire, kAuxiliaire,
                         c.dans_le_plan_de_reference ? "axe X" : "nœud ascendant", false});
  // The complete revolutions along the whole ellipse, thin in the arc's
  // colour; the last part from P1 to P2 thick, with its arrows.
  Conique dernier = c;  // the part flown after the complete revolutions
  std::string nom_arc = "arc parcouru";
  if (c.tours > 0) {
    trace::Couleur pale{kArc.r, kArc.g, kArc.b, 0.55};
    vue.courbes.push_back({conique.points_km, trace::Role::orbite, pale, tours_complets(c.tours), true});
    dernier.balayage = c.balayage - 2 * pi * c.tours;
    dernier.tours = 0;
    nom_arc += " après les tours (" + angle_balaye(c) + ")";
  }
  vue.courbes.push_back({km(points_arc(dernier)), trace::Role::transfert, kArc, nom_arc, false});

  auto distance = [](const std::optional<Valeur>& imprimee, double calcul) {
    return imprimee ? longueur_km(imprimee->v, imprimee->decimales) : longueur_km(calcul, 1);
  };
  vue.marques.push_back({km(c.p1), "P1 départ\nr1 = " + distance(r.r1, c.r1), kDepart});
  vue.marques.push_back({km(c.p2), "P2 arrivée\nr2 = " + distance(r.r2, c.r2), kArrivee});
  // A perigee below the central body's surface is said so.
  std::string perigee = rayon(c, 0) < vue.rayon_corps_km ? "périgée (sous la surface)" : "périgée";
  vue.marques.push_back({km(position(c, 0)), perigee + "\nrp = " + distance(r.rayon_perigee, rayon(c, 0)), kApsides});
  if (!c.hyperbole)
    vue.marques.push_back({km(position(c, pi)), "apogée\nra = " + distance(r.rayon_apogee, rayon(c, pi)), kApsides});
  return vue;
}

std::string hors_du_dessin(const Transfert& t) {
  trace::VueOrbites vue = vue_du_transfert(t);
  bool entier = std::all_of(vue.marques.begin(), vue.marques.end(),
                            [](const trace::Marque& m) { return trace::tracable(m.position_km); });
  for (const auto& courbe : vue.courbes)
    entier = entier && std::all_of(courbe.points_km.begin(), courbe.points_km.end(), trace::tracable);
  if (entier) return {};
  return t.releve.fichier + ", ligne " + std::to_string(t.releve.premiere_ligne) +
         " : la conique s'étend à plus de 10^20 km du foyer, trop loin pour être dessinée";
}

void dessiner_transfert(cairo_t* cr, const trace::Rectangle& page, const Transfert& t) {
  trace::VueOrbites vue = vue_du_transfert(t);
  if (t.conique.dans_le_plan_de_reference) {
    trace::tracer_orbites(cr, page, vue);
    return;
  }
  const double largeur_encart = 190, hauteur_encart = 165;
  trace::Rectangle zone{page.x, page.y, page.largeur - largeur_encart - 10, page.hauteur};
  trace::tracer_orbites(cr, zone, vue);
  trace::tracer_plans(cr, {page.x + page.largeur - largeur_encart - 10, page.y + 44, largeur_encart, hauteur_encart},
                      t.conique.inclinaison, t.conique.noeud);
}

trace::Dimensions dimensions_image() { return trace::Dimensions{842.0, 595.0, 2.0}; }

void ecrire_pages(const std::string& chemin, const std::vector<Transfert>& transferts) {
  auto surface = trace::Surface::ouvrir(chemin, dimensions_image());
  for (std::size_t k = 0; k < transferts.size(); ++k) {
    if (k > 0) surface->page_suivante();
    trace::fond_blanc(surface->contexte(), surface->largeur(), surface->hauteur());
    dessiner_transfert(surface->contexte(), {0, 0, surface->largeur(), surface->hauteur()}, transferts[k]);
  }
  surface->terminer();
}

}  // namespace dessin
