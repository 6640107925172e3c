// The CSV table of a tour: one row per event, every field written by
// std::to_chars in fixed notation (never through the C locale) or left
// empty where the event has no such quantity.
#include "periple/csv.h"

#include "periple/calendrier.h"

#include <charconv>
#include <optional>

namespace periple {

namespace {

// Decimals of each kind of quantity: days (about 0.1 s), km/s (1 mm/s), km
// (1 m), degrees.
constexpr int kDecimalesJours = 6;
constexpr int kDecimalesVitesse = 6;
constexpr int kDecimalesKm = 3;
constexpr int kDecimalesDegres = 4;

// An optional quantity: its decimals, or the empty field.
std::string champ(const std::optional<double>& valeur, int n) { return valeur ? decimales(*valeur, n) : ""; }

// One row: the event, its dates, its body, its quantities, its state.
std::string ligne(const Evenement& e) {
  const astro::Vecteur3& r = e.etat.r;
  const astro::Vecteur3& v = e.etat.v;
  std::string t = std::string(nom_evenement(e.type)) + "," + date_iso(e.mjd2000) + "," +
                  decimales(e.mjd2000, kDecimalesJours) + "," + champ_texte(e.corps);
  for (const std::string& c : {champ(e.dv_km_s, kDecimalesVitesse), champ(e.vinf_entree_km_s, kDecimalesVitesse),
                               champ(e.vinf_sortie_km_s, kDecimalesVitesse), champ(e.altitude_km, kDecimalesKm),
                               champ(e.rayon_pericentre_km, kDecimalesKm),
                               champ(e.angle_deviation_deg, kDecimalesDegres)})
    t += "," + c;
  for (double c : {r.x, r.y, r.z}) t += "," + decimales(c, kDecimalesKm);
  for (double c : {v.x, v.y, v.z}) t += "," + decimales(c, kDecimalesVitesse);
  return t + "\n";
}

}  // namespace

std::string_view nom_evenement(TypeEvenement type) {
  switch (type) {
    case TypeEvenement::depart: return "depart";
    case TypeEvenement::manoeuvre: return "manoeuvre";
    case TypeEvenement::survol: return "survol";
    case TypeEvenement::arrivee: return "arrivee";
  }
  return "";
}

std::string decimales(double valeur, int n) {
  char texte[400];  // a double below 1e308 in fixed notation, with its decimals
  const auto [fin, erreur] = std::to_chars(texte, texte + sizeof texte, valeur, std::chars_format::fixed, n);
  if (erreur != std::errc()) return "";
  std::string s(texte, fin);
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::string champ_texte(std::string_view texte) {
  if (texte.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(texte);
  std::string t = "\"";
  for (char c : texte) t += c == '"' ? std::string("\"\"") : std::string(1, c);
  return t + "\"";
}

std::string texte_csv(const Tour& tour) {
  std::string t = std::string(entete_csv) + "\n";
  for (const Evenement& e : tour.evenements) t += ligne(e);
  return t;
}

}  // namespace periple
