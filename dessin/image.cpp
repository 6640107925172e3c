// The picture of a transfer, as a view for the drawing library: the conic
// sampled in its plane seen from the pole (the ellipse evenly in eccentric
// anomaly, the hyperbola's branch in true anomaly within the frame that
// holds the points), the asymptotes (cut to that frame when their centre
// lies beyond it), the node direction, the arc flown after the complete
// revolutions, the marks of P1, P2 and the apsides, and the French caption
// from the printed values; beside it, for an inclined orbit, the inset of
// its plane against the reference plane. Lengths in km, angles in degrees
// as the file prints them.
#include "image.h"

#include <algorithm>
#include <cmath>

#include "astro/constantes.h"
#include "astro/erreurs.h"
#include "trace/encart.h"
#include "trace/graduations.h"

namespace dessin {

namespace {

const trace::Couleur kConique{0.35, 0.35, 0.40, 1.0};
const trace::Couleur kArc{0.80, 0.20, 0.15, 1.0};
const trace::Couleur kAuxiliaire{0.55, 0.55, 0.60, 1.0};
const trace::Couleur kDepart{0.10, 0.55, 0.20, 1.0};
const trace::Couleur kArrivee{0.75, 0.10, 0.45, 1.0};
const trace::Couleur kApsides{0.20, 0.30, 0.70, 1.0};

// An angle in degrees from radians, rounded as rad·180/π.
double en_degres(double rad) { return rad * 180 / astro::pi; }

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
std::vector<trace::Point> dans_le_cadre(const std::vector<trace::Point>& ligne, double rayon_max) {
  trace::Point o = ligne.front(), b = ligne.back();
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
  return trace::nombre_francais(en_degres(c.balayage - 2 * astro::pi * c.tours), 1) + "°";
}

// In the reference plane the node is undefined and the printed argument of
// the perigee takes its quadrant from a component that is zero up to
// rounding, so it may be the mirror image of where the perigee lies; the
// picture puts the perigee where P1 and P2 place it. When the two differ,
// the caption says where it is drawn, in degrees from the X axis in the
// sense of motion, with the printed value's decimals.
std::string perigee_dessine(const Releve& r, const Conique& c) {
  if (!c.dans_le_plan_de_reference) return "";
  double dessine = std::fmod(en_degres(c.perigee), 360.0);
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
                       " du fichier " + nom_affichable(nom_de_fichier(r.fichier));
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

// The conic: the whole ellipse (closed), or the hyperbola's branch within
// `rayon_max` km of the focus; 720 points.
trace::Courbe courbe_de_la_conique(const Conique& c, double rayon_max) {
  return {points_conique(c, rayon_max, 720), trace::Role::orbite, kConique, "", !c.hyperbole};
}

// A hyperbola's two asymptotes, `rayon_max` km long from its centre; only
// their part within `rayon_max` km of the focus when the centre lies beyond.
void ajouter_les_asymptotes(trace::VueOrbites& vue, const Conique& c, double rayon_max) {
  for (auto ligne : asymptotes(c, rayon_max)) {
    if (c.a * c.e > rayon_max) ligne = dans_le_cadre(ligne, rayon_max);
    if (!ligne.empty()) vue.courbes.push_back({ligne, trace::Role::auxiliaire, kAuxiliaire, "", false});
  }
}

// Reference direction of the node (the X axis in the reference plane), from
// the focus to a little beyond the conic `points` (km) on that side and
// beyond the body's disc of `rayon_corps` km.
trace::Courbe direction_du_noeud(const Conique& c, const std::vector<trace::Point>& points, double rayon_corps,
                                 double rayon_max) {
  double portee = std::max({c.p1.x, c.p2.x, 0.25 * rayon_max});
  for (const auto& p : points) portee = std::max(portee, p.x);
  portee = std::max(1.1 * portee, rayon_corps + 0.3 * rayon_max);
  return {{{0, 0}, {portee, 0}}, trace::Role::auxiliaire, kAuxiliaire,
          c.dans_le_plan_de_reference ? "axe X" : "nœud ascendant", false};
}

// The arc flown: the complete revolutions along the whole ellipse
// `points_conique` (km), thin in the arc's colour; the last part from P1 to
// P2 thick, with its arrows.
void ajouter_l_arc(trace::VueOrbites& vue, const Conique& c, const std::vector<trace::Point>& points_conique) {
  Conique dernier = c;  // the part flown after the complete revolutions
  std::string nom_arc = "arc parcouru";
  if (c.tours > 0) {
    trace::Couleur pale{kArc.r, kArc.g, kArc.b, 0.55};
    vue.courbes.push_back({points_conique, trace::Role::orbite, pale, tours_complets(c.tours), true});
    dernier.balayage = c.balayage - 2 * astro::pi * c.tours;
    dernier.tours = 0;
    nom_arc += " après les tours (" + angle_balaye(c) + ")";
  }
  vue.courbes.push_back({points_arc(dernier), trace::Role::transfert, kArc, nom_arc, false});
}

// The marks of P1, P2, the perigee and an ellipse's apogee, each with its
// distance from the focus as printed (with its decimals), or computed to
// 0.1 km when the file prints none. A perigee below the surface of the body
// (drawn to scale) is said so.
void ajouter_les_marques(trace::VueOrbites& vue, const Releve& r, const Conique& c) {
  auto distance = [](const std::optional<Valeur>& imprimee, double calcul) {
    return imprimee ? longueur_km(imprimee->v, imprimee->decimales) : longueur_km(calcul, 1);
  };
  vue.marques.push_back({c.p1, "P1 départ\nr1 = " + distance(r.r1, c.r1), kDepart});
  vue.marques.push_back({c.p2, "P2 arrivée\nr2 = " + distance(r.r2, c.r2), kArrivee});
  std::string perigee = rayon(c, 0) < vue.rayon_corps_km ? "périgée (sous la surface)" : "périgée";
  vue.marques.push_back({position(c, 0), perigee + "\nrp = " + distance(r.rayon_perigee, rayon(c, 0)), kApsides});
  if (!c.hyperbole)
    vue.marques.push_back(
        {position(c, astro::pi), "apogée\nra = " + distance(r.rayon_apogee, rayon(c, astro::pi)), kApsides});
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

  const double rayon_max = etendue(c);
  const trace::Courbe conique = courbe_de_la_conique(c, rayon_max);
  vue.courbes.push_back(conique);
  ajouter_les_asymptotes(vue, c, rayon_max);
  vue.courbes.push_back(direction_du_noeud(c, conique.points_km, vue.rayon_corps_km, rayon_max));
  ajouter_l_arc(vue, c, conique.points_km);
  ajouter_les_marques(vue, r, c);
  return vue;
}

void verifier_dans_le_dessin(const Transfert& t) {
  trace::VueOrbites vue = vue_du_transfert(t);
  bool entier = std::all_of(vue.marques.begin(), vue.marques.end(),
                            [](const trace::Marque& m) { return trace::tracable(m.position_km); });
  for (const auto& courbe : vue.courbes)
    entier = entier && std::all_of(courbe.points_km.begin(), courbe.points_km.end(), trace::tracable);
  if (entier) return;
  throw astro::ErreurUsage(nom_affichable(t.releve.fichier) + ", ligne " + std::to_string(t.releve.premiere_ligne) +
                           " : la conique s'étend à plus de 10^20 km du foyer, trop loin pour être dessinée");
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
