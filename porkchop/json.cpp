// The JSON document built with nlohmann's JSON for Modern C++ (ordered
// objects, so that keys come out in the documented order): everything but
// the dates and the cells as one indented object, then the dates and the
// cells one per line, the cells written as they are visited so that a large
// grid never stands whole in memory.
// Numbers are rounded as the CSV prints them: the text of printf's %.Nf read
// back, which nlohmann then writes in its shortest form.
#include "porkchop/json.h"

#include "astro/constantes.h"
#include "astro/reperes.h"
#include "porkchop/csv.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#ifndef PORKCHOP_VERSION
#error "PORKCHOP_VERSION must be defined by the build (the project version)"
#endif

namespace porkchop {

namespace {

using Json = nlohmann::ordered_json;

// x with `decimales` decimals, as printf rounds it; 0 for −0.
double arrondi(double x, int decimales) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.*f", decimales, x);
  const double v = std::strtod(texte, nullptr);
  return v == 0.0 ? 0.0 : v;
}

Json vecteur(const astro::Vecteur3& v, int decimales) {
  return Json::array({arrondi(v.x, decimales), arrondi(v.y, decimales), arrondi(v.z, decimales)});
}

// The unit that each ending of a key stands for.
Json unites() {
  return {{"_utc", "date ISO 8601 en UTC, à la minute"},
          {"jj_tdb", "jour julien, échelle TDB (jours)"},
          {"_j", "jours"},
          {"_km2_s2", "km²/s²"},
          {"_km3_s2", "km³/s²"},
          {"_km_s", "km/s"},
          {"_km", "km"},
          {"_deg", "degrés"},
          {"_arcsec", "secondes d'arc"},
          {"_s", "secondes"}};
}

Json corps(const astro::Corps& c, double altitude_km, const char* orbite) {
  Json j{{"nom", c.nom}, {"planete", c.planete != nullptr}};
  if (c.planete != nullptr) {
    j["rayon_equatorial_km"] = c.planete->rayon_km;
    j["mu_km3_s2"] = c.planete->mu_km3_s2;
    j["orbite"] = orbite;
    j["altitude_orbite_km"] = altitude_km;
  }
  return j;
}

Json grille(const DefinitionGrille& d, const Grille& g) {
  Json j{{"depart_debut_utc", astro::ecrire_date_minute(d.depart_debut)},
         {"depart_fin_utc", astro::ecrire_date_minute(d.depart_fin)},
         {"n_departs", g.n_departs},
         {"axe", d.par_duree ? "duree" : "arrivee"}};
  if (d.par_duree) {
    j["duree_min_j"] = d.duree_min_j;
    j["duree_max_j"] = d.duree_max_j;
  } else {
    j["arrivee_debut_utc"] = astro::ecrire_date_minute(d.arrivee_debut);
    j["arrivee_fin_utc"] = astro::ecrire_date_minute(d.arrivee_fin);
  }
  j["n_arrivees"] = g.n_arrivees;
  j["pas_j"] = d.pas_j;
  j["tours_max"] = d.tours_max;
  j["arcs_par_cellule"] = g.arcs_par_cellule;
  return j;
}

// A limit, null when there is none.
Json limite(double v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

Json constante(const char* nom, double valeur, const char* source) {
  return {{"nom", nom}, {"valeur", valeur}, {"source", source}};
}

Json constante_du_corps(const char* nom, std::string_view corps, double valeur, const char* source) {
  return {{"nom", nom}, {"corps", corps}, {"valeur", valeur}, {"source", source}};
}

Json conventions(const Etude& e) {
  const bool barycentre = e.conventions.origine == Origine::barycentre_terre_lune;
  const bool de_date = e.conventions.angles == EquateurDesAngles::date_de_depart;
  Json c{{"echelle_des_dates", "UTC (calendrier grégorien, secondes intercalaires de ERFA)"},
         {"echelle_des_jours_juliens", "TDB : UTC → TAI → TT → TDB (eraUtctai, eraTaitt, eraDtdb)"},
         {"repere_des_etats", "héliocentrique, écliptique et équinoxe J2000"},
         {"origine", barycentre ? "barycentre-terre-lune" : "centre"},
         {"origine_texte", barycentre ? "la Terre remplacée par le barycentre Terre–Lune (eraEpv00 + eraMoon98)"
                                      : "centre des corps (Terre de eraEpv00, autres planètes de eraPlan94)"},
         {"angles", de_date ? "equateur-de-date" : "equateur-j2000"},
         {"repere_dla_rla", de_date ? "équateur moyen et équinoxe de la date de départ (précession IAU 2006, eraBp06)"
                                    : "équateur moyen et équinoxe J2000"},
         {"repere_dap", "équateur de la planète d'arrivée à la date d'arrivée (pôles du rapport UAI WGCCRE 2015)"},
         {"transferts", "problème de Lambert autour du Soleil (méthode d'Izzo 2015), sens prograde"},
         {"angle_transfert", "de r1 à r2 dans le sens du mouvement ; type I sous 180°, type II au-delà"}};
  Json k = Json::array();
  k.push_back(constante("mu_soleil_km3_s2", astro::mu_soleil_km3_s2, "JPL DE405 (Standish 1998)"));
  k.push_back(constante("unite_astronomique_km", astro::unite_astronomique_km, "UAI 2012, résolution B2"));
  k.push_back(constante("obliquite_j2000_arcsec", 84381.406, "IAU 2006 (Capitaine et al. 2003)"));
  k.push_back(constante("jour_s", astro::secondes_par_jour, "jour de 86 400 s SI (TDB)"));
  if (barycentre)
    k.push_back(constante_du_corps("mu_km3_s2", "Lune", astro::mu_lune_km3_s2, "JPL DE440 (Park et al. 2021)"));
  for (const astro::Corps* corps : {&e.depart, &e.arrivee})
    if (corps->planete != nullptr) {
      const std::string_view nom = corps->planete->nom;
      k.push_back(constante_du_corps("mu_km3_s2", nom, corps->planete->mu_km3_s2, "JPL DE440 (Park et al. 2021)"));
      k.push_back(constante_du_corps("rayon_equatorial_km", nom, corps->planete->rayon_km,
                                     "UAI WGCCRE 2015 (Archinal et al. 2018)"));
    }
  c["constantes"] = k;
  return c;
}

Json limites(const Etude& e) {
  return {{"c3_max_km2_s2", limite(e.c3_max)},
          {"dla_max_deg", limite(e.exclusions.dla_max_deg)},
          {"bande_180_deg", e.exclusions.bande_180_deg}};
}

// The dates of one axis of the grid with the body's state at each.
Json dates(const std::vector<double>& jj, const std::vector<astro::Etat>& etats,
           const std::function<astro::DateUtc(long long)>& date) {
  Json d = Json::array();
  for (std::size_t k = 0; k < jj.size(); ++k)
    d.push_back({{"date_utc", astro::ecrire_date_minute(date(static_cast<long long>(k)))},
                 {"jj_tdb", jj[k]},
                 {"r_km", vecteur(etats[k].r, 3)},
                 {"v_km_s", vecteur(etats[k].v, 6)}});
  return d;
}

// The quantities of an arc under the CSV's keys and decimals.
void poser_grandeurs(Json& j, const Grandeurs& q) {
  j["c3_km2_s2"] = arrondi(q.c3_km2_s2, 4);
  j["vinf_depart_km_s"] = arrondi(q.vinf_depart_km_s, 4);
  j["dla_deg"] = arrondi(q.dla_deg, 3);
  j["rla_deg"] = arrondi(q.rla_deg, 3);
  j["vinf_arrivee_km_s"] = arrondi(q.vinf_arrivee_km_s, 4);
  j["dv_total_km_s"] = arrondi(q.dv_total_km_s, 4);
  j["dap_deg"] = q.dap_deg ? Json(arrondi(*q.dap_deg, 3)) : Json(nullptr);
  j["angle_transfert_deg"] = arrondi(q.angle_transfert_deg, 3);
}

Json famille(const Famille& f) { return {{"type", f.type == 1 ? "I" : "II"}, {"tours", f.tours}, {"solution", f.solution}}; }

Json minima(const Etude& e, const std::vector<Minimum>& liste) {
  Json tous = Json::array();
  for (const Minimum& m : liste) {
    Json j = famille(m.famille);
    j["critere"] = cle_critere(m.critere);
    j["depart_utc"] = astro::ecrire_date_minute(m.depart);
    j["arrivee_utc"] = astro::ecrire_date_minute(m.arrivee);
    j["depart_jj_tdb"] = astro::jour_julien_tdb(m.depart);
    j["arrivee_jj_tdb"] = astro::jour_julien_tdb(m.arrivee);
    j["duree_j"] = arrondi(m.duree_j, 3);
    poser_grandeurs(j, m.valeurs);
    Json bords = Json::array();
    for (Bord b : m.bords) bords.push_back(cle_bord(b));
    j["bords"] = bords;
    j["texte_bords"] = texte_bords(m, e);
    tous.push_back(j);
  }
  return tous;
}

// Why the minima leave an arc out: null, "bande_180" or "dla".
Json exclue(const Etude& e, const Grandeurs& q) {
  switch (exclusion(e, q)) {
    case Exclusion::bande_180: return "bande_180";
    case Exclusion::dla: return "dla";
    case Exclusion::aucune: break;
  }
  return nullptr;
}

// One cell's arc: the indices of its dates in dates_depart and
// dates_arrivee, its dates, family, quantities and the heliocentric
// velocity v1 (ecliptic J2000) the arc leaves with.
Json cellule(const Etude& e, const ArcDeGrille& a, const std::string& depart_utc, const std::string& arrivee_utc) {
  const Grille& g = e.grille;
  const std::size_t i = static_cast<std::size_t>(a.i);
  const std::size_t k = static_cast<std::size_t>(indice_arrivee(g.def, a.i, a.j));
  Json j{{"i_depart", a.i}, {"i_arrivee", k}, {"depart_utc", depart_utc}, {"arrivee_utc", arrivee_utc},
         {"depart_jj_tdb", g.jj_depart[i]}, {"arrivee_jj_tdb", g.jj_arrivee[k]}, {"duree_j", arrondi(a.duree_j, 3)}};
  j.update(famille(a.famille));
  poser_grandeurs(j, a.valeurs);
  const float* w = g.arc(a.i, a.j, a.k).vinf_depart_eq;
  const astro::Vecteur3 v1 = astro::equateur_vers_ecliptique({w[0], w[1], w[2]}) + g.etat_depart[i].v;
  j["v1_km_s"] = vecteur(v1, 6);
  j["exclusion"] = exclue(e, a.valeurs);
  return j;
}

// Writes the array `cle` of the document, one element per line, its
// elements given by `chaque(ecrire)` calling ecrire(element) in turn.
void ecrire_tableau(std::FILE* f, const char* cle, bool dernier,
                    const std::function<void(const std::function<void(const Json&)>&)>& chaque) {
  std::fprintf(f, " \"%s\": [", cle);
  bool premier = true;
  chaque([&](const Json& element) {
    std::fprintf(f, "%s\n  %s", premier ? "" : ",", element.dump().c_str());
    premier = false;
  });
  std::fprintf(f, "%s]%s\n", premier ? "" : "\n ", dernier ? "" : ",");
}

}  // namespace

void ecrire_json(std::FILE* f, const Etude& e, const std::vector<Minimum>& liste) {
  const Grille& g = e.grille;
  const DefinitionGrille& d = g.def;
  const Json document{{"format", "porkchop"},
                      {"version_format", 1},
                      {"programme", "porkchop " PORKCHOP_VERSION},
                      {"unites", unites()},
                      {"corps", {{"depart", corps(e.depart, e.orbites.altitude_depart_km, "parking")},
                                 {"arrivee", corps(e.arrivee, e.orbites.altitude_arrivee_km, "capture")}}},
                      {"grille", grille(d, g)},
                      {"limites", limites(e)},
                      {"conventions", conventions(e)},
                      {"minima", minima(e, liste)}};
  // The indented document without its closing brace, then the dates and
  // the cells, one per line.
  std::string tete = document.dump(1);
  tete.erase(tete.size() - 2);
  std::fprintf(f, "%s,\n", tete.c_str());
  const Json departs = dates(g.jj_depart, g.etat_depart, [&](long long k) { return date_depart(d, k); });
  const Json arrivees = dates(g.jj_arrivee, g.etat_arrivee, [&](long long k) { return date_arrivee_reseau(d, k); });
  for (const auto& [cle, tableau] : {std::pair{"dates_depart", &departs}, std::pair{"dates_arrivee", &arrivees}})
    ecrire_tableau(f, cle, false, [&](const auto& ecrire) {
      for (const Json& x : *tableau) ecrire(x);
    });
  ecrire_tableau(f, "cellules", true, [&](const auto& ecrire) {
    pour_chaque_arc(e, Parcours{}, [&](const ArcDeGrille& a) {
      const std::size_t k = static_cast<std::size_t>(indice_arrivee(d, a.i, a.j));
      ecrire(cellule(e, a, departs[static_cast<std::size_t>(a.i)]["date_utc"], arrivees[k]["date_utc"]));
    });
  });
  std::fprintf(f, "}\n");
}

}  // namespace porkchop
