// The JSON record of a tour, built as an ordered object (nlohmann's
// ordered_json keeps the keys in the order they are set) and written with
// two spaces of indent, UTF-8 as it is (no \u escapes). Doubles are
// written by nlohmann's shortest round-trip form (Grisu2), so a reader gets
// back the very values of the tour.
#include "periple/json.h"

#include "astro/constantes.h"
#include "periple/calendrier.h"
#include "periple/csv.h"
#include "periple/evaluation.h"
#include "periple/gtop.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace periple {

namespace {

using Json = nlohmann::ordered_json;

// ---- The mission ----------------------------------------------------------

std::string_view nom_modele(Modele m) { return m == Modele::mga ? "mga" : "mga-1dsm"; }

std::string_view nom_modele_corps(ModeleCorps m) { return m == ModeleCorps::gtop ? "gtop" : "reel"; }

std::string_view nom_arrivee(TypeArrivee t) {
  switch (t) {
    case TypeArrivee::rendez_vous: return "rendez-vous";
    case TypeArrivee::survol: return "survol";
    case TypeArrivee::insertion: return "insertion";
    case TypeArrivee::impact: return "impact";
  }
  return "";
}

// The launch and arrival conditions, with the keys of the mission file.
Json conditions_arrivee(const Arrivee& a) {
  Json j;
  j["type"] = nom_arrivee(a.type);
  if (a.type == TypeArrivee::insertion) {
    j["rayon_pericentre_km"] = a.rayon_pericentre_km;
    j["excentricite"] = a.excentricite;
  } else if (a.type == TypeArrivee::impact) {
    j["masse_initiale_kg"] = a.masse_initiale_kg;
    j["isp_s"] = a.isp_s;
  }
  return j;
}

Json mission(const DefinitionTour& d) {
  Json j;
  j["nom"] = d.nom;
  j["modele"] = nom_modele(d.modele);
  j["modele_corps"] = nom_modele_corps(d.modele_corps);
  j["sequence"] = Json::array();
  for (const CorpsTour& c : d.sequence) j["sequence"].push_back(c.nom);
  j["retrograde"] = Json::array();
  for (char r : d.retrograde) j["retrograde"].push_back(r != 0);
  j["depart"] = {{"vinf_compte", d.depart.vinf_compte}, {"vinf_offert_km_s", d.depart.vinf_offert_km_s}};
  j["arrivee"] = conditions_arrivee(d.arrivee);
  return j;
}

// ---- The conventions ------------------------------------------------------

// One constant: its name, value, unit and source.
Json constante(std::string_view nom, double valeur, std::string_view unite, std::string_view source) {
  return {{"nom", nom}, {"valeur", valeur}, {"unite", unite}, {"source", source}};
}

// The constants of the body model that every tour of it uses.
Json constantes(const DefinitionTour& d) {
  Json j = Json::array();
  if (d.modele_corps == ModeleCorps::gtop) {
    constexpr std::string_view gtop = "banc d'essai GTOP de l'ESA (Advanced Concepts Team)";
    j.push_back(constante("mu_soleil", d.mu_soleil_km3_s2, "km³/s²", gtop));
    j.push_back(constante("unite_astronomique", gtop::ua_km, "km", gtop));
  } else {
    j.push_back(constante("mu_soleil", d.mu_soleil_km3_s2, "km³/s²", "JPL DE405 (Standish 1998)"));
    j.push_back(constante("unite_astronomique", astro::unite_astronomique_km, "km", "UAI 2012, résolution B2"));
    j.push_back(constante("obliquite_j2000", astro::obliquite_j2000_rad * astro::deg_par_rad, "°",
                          "UAI 2006 (Capitaine et al. 2003)"));
  }
  if (d.arrivee.type == TypeArrivee::impact) j.push_back(constante("g0", kG0_km_s2, "km/s²", "CGPM 1901"));
  j.push_back(constante("jour", astro::secondes_par_jour, "s", "jour de 86 400 s"));
  return j;
}

// Where a body's state and constants come from.
std::string_view source_ephemeride(SourceEphemeride s) {
  switch (s) {
    case SourceEphemeride::planete_gtop: return "éléments moyens polynomiaux du banc d'essai GTOP";
    case SourceEphemeride::petit_corps_gtop: return "orbite képlérienne du fichier de mission (modèle gtop)";
    case SourceEphemeride::planete_erfa: return "ERFA : eraEpv00 pour la Terre, eraPlan94 pour les autres planètes";
    case SourceEphemeride::petit_corps_reel: return "orbite képlérienne du fichier de mission (éléments à leur époque)";
  }
  return "";
}

std::string_view source_constantes(SourceEphemeride s) {
  if (s == SourceEphemeride::planete_gtop) return "banc d'essai GTOP de l'ESA";
  return "GM : JPL DE440 (Park et al. 2021) ; rayon équatorial : UAI WGCCRE 2015 (Archinal et al. 2018)";
}

// Each body of the sequence once, in its order of first visit.
Json corps(const DefinitionTour& d) {
  Json j = Json::array();
  std::vector<std::string_view> vus;
  for (const CorpsTour& c : d.sequence) {
    if (std::find(vus.begin(), vus.end(), c.nom) != vus.end()) continue;
    vus.push_back(c.nom);
    Json b;
    b["nom"] = c.nom;
    b["ephemerides"] = source_ephemeride(c.source);
    if (est_planete(c)) {
      b["mu_km3_s2"] = c.mu_km3_s2;
      b["rayon_km"] = c.rayon_km;
      if (d.modele == Modele::mga) {
        b["rp_min_km"] = c.rp_min_km;
        b["penalite_km_s_par_km"] = c.penalite_km_s_par_km;
      }
      b["source"] = source_constantes(c.source);
    }
    j.push_back(b);
  }
  return j;
}

Json conventions(const DefinitionTour& d) {
  Json j;
  j["repere"] = "héliocentrique, axes de l'écliptique et de l'équinoxe J2000 (+z vers le pôle nord de l'écliptique)";
  j["echelle_de_temps"] =
      d.modele_corps == ModeleCorps::gtop
          ? "MJD2000 du banc d'essai : jours depuis 2000-01-01T00:00 sur l'échelle uniforme de ses éphémérides, "
            "pris tels quels ; date_utc est la date de ce compte de jours sur le calendrier"
          : "UTC : mjd2000 compte les jours du calendrier UTC depuis 2000-01-01T00:00 ; éphémérides et durées "
            "des arcs en TDB (UTC → TAI → TT → TDB par ERFA)";
  j["unites"] = {{"date", "mjd2000 : jours ; date_utc : AAAA-MM-JJTHH:MM"},
                 {"duree", "jours (_j), secondes (_s)"},
                 {"distance", "km"},
                 {"vitesse", "km/s"},
                 {"angle", "degrés (_deg), radians pour gamma"},
                 {"energie", "km²/s² (C3)"},
                 {"masse", "kg"}};
  j["constantes"] = constantes(d);
  j["corps"] = corps(d);
  return j;
}

// ---- The decision vector and the objective --------------------------------

// The unit of variable k of x (the layout of periple/definition.h).
std::string_view unite_variable(const Disposition& p, Modele modele, std::size_t k) {
  if (k == 0) return "MJD2000";
  if (k >= p.T && k < p.T + p.branches) return "jours";
  if (modele == Modele::mga) return "";
  if (k == p.vinf) return "km/s";
  if (k >= p.rp && k < p.gamma) return "rayons de la planète";
  if (k >= p.gamma) return "rad";
  return "sans dimension";  // u, v, eta
}

Json variables(const Probleme& probleme) {
  const DefinitionTour& d = probleme.definition();
  const Disposition p = disposition(d.modele, d.sequence.size());
  Json j = Json::array();
  for (std::size_t k = 0; k < probleme.dimension(); ++k)
    j.push_back({{"nom", probleme.noms()[k]},
                 {"unite", unite_variable(p, d.modele, k)},
                 {"borne_basse", probleme.borne_basse()[k]},
                 {"borne_haute", probleme.borne_haute()[k]}});
  return j;
}

Json objectif(const Probleme& probleme, const Bilan& b) {
  return {{"valeur", probleme.valeur_affichee(b.objectif)},
          {"unite", probleme.unite_objectif()},
          {"sens", probleme.a_maximiser() ? "maximiser" : "minimiser"}};
}

Json bilan(const DefinitionTour& d, const Bilan& b) {
  Json j;
  j["dv_total_km_s"] = b.dv_total_km_s;
  j["dv_depart_km_s"] = b.dv_depart_km_s;
  if (d.modele == Modele::mga) {
    j["dv_survols_km_s"] = b.dv_survols_km_s;
    j["penalites_km_s"] = b.penalites_km_s;
  } else {
    j["dv_manoeuvres_km_s"] = b.dv_manoeuvres_km_s;
  }
  j["dv_arrivee_km_s"] = b.dv_arrivee_km_s;
  j["duree_j"] = b.duree_j;
  if (b.masse_finale_kg) j["masse_finale_kg"] = *b.masse_finale_kg;
  return j;
}

// ---- Events and legs ------------------------------------------------------

// Sets j[cle] to the quantity when the event has it.
void poser(Json& j, const char* cle, const std::optional<double>& valeur) {
  if (valeur) j[cle] = *valeur;
}

Json vecteur3(const astro::Vecteur3& v) { return Json::array({v.x, v.y, v.z}); }

Json evenement(const Evenement& e) {
  Json j;
  j["evenement"] = nom_evenement(e.type);
  j["date_utc"] = date_iso(e.mjd2000);
  j["mjd2000"] = e.mjd2000;
  if (!e.corps.empty()) j["corps"] = e.corps;
  poser(j, "dv_km_s", e.dv_km_s);
  poser(j, "vinf_entree_km_s", e.vinf_entree_km_s);
  poser(j, "vinf_sortie_km_s", e.vinf_sortie_km_s);
  poser(j, "altitude_km", e.altitude_km);
  poser(j, "rayon_pericentre_km", e.rayon_pericentre_km);
  poser(j, "angle_deviation_deg", e.angle_deviation_deg);
  if (e.type == TypeEvenement::survol) j["propulse"] = e.propulse;
  poser(j, "penalite_km_s", e.penalite_km_s);
  poser(j, "c3_km2_s2", e.c3_km2_s2);
  poser(j, "dla_deg", e.dla_deg);
  poser(j, "rla_deg", e.rla_deg);
  j["position_km"] = vecteur3(e.etat.r);
  j["vitesse_km_s"] = vecteur3(e.etat.v);
  return j;
}

Json branche(const DefinitionTour& d, const Branche& b) {
  Json j;
  j["de"] = d.sequence[b.depart].nom;
  j["vers"] = d.sequence[b.arrivee].nom;
  j["debut_mjd2000"] = b.debut_mjd2000;
  j["fin_mjd2000"] = b.fin_mjd2000;
  j["retrograde"] = b.retrograde;
  if (b.manoeuvre_mjd2000) {
    j["manoeuvre_mjd2000"] = *b.manoeuvre_mjd2000;
    j["duree_croisiere_s"] = b.duree_croisiere_s;
  }
  j["duree_arc_s"] = b.duree_arc_s;
  return j;
}

}  // namespace

std::string texte_json(const Probleme& probleme, std::span<const double> x, const Tour& tour) {
  const DefinitionTour& d = probleme.definition();
  Json j;
  j["mission"] = mission(d);
  j["conventions"] = conventions(d);
  j["variables"] = variables(probleme);
  j["vecteur"] = Json(std::vector<double>(x.begin(), x.end()));
  j["objectif"] = objectif(probleme, tour.bilan);
  j["bilan"] = bilan(d, tour.bilan);
  j["evenements"] = Json::array();
  for (const Evenement& e : tour.evenements) j["evenements"].push_back(evenement(e));
  j["branches"] = Json::array();
  for (const Branche& b : tour.branches) j["branches"].push_back(branche(d, b));
  // A name that is not valid UTF-8 is written with U+FFFD in its place rather
  // than refused.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace periple
