// Round values for axes and contour levels: steps of 1, 2 or 5 times a
// power of ten, chosen from the raw step as Heckbert's "nice numbers" are
// (Graphics Gems, 1990), with thresholds 1.5, 3.5 and 7.5 on the mantissa;
// every tick or level is an integer multiple of its step, computed from
// integers so that it is the decimal number itself. Contour levels come from
// the finite values' least value and 40th percentile; the closer levels near
// the least value from ladders of round mantissas repeated in each decade.
#include "trace/graduations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace trace {

namespace {

// The span of the levels: above the least value `bas`, up to `haut`.
struct Etendue {
  double bas, haut;
};

// Least value and upper bound of the levels: the 40th percentile or the
// ceiling, whichever is lower (the whole range when that leaves nothing);
// none when the values leave no room for a level or no level is asked.
std::optional<Etendue> etendue_des_niveaux(const std::vector<double>& valeurs, int nombre_vise, double plafond) {
  if (nombre_vise < 1) return std::nullopt;
  std::vector<double> finies;
  for (double v : valeurs)
    if (std::isfinite(v)) finies.push_back(v);
  if (finies.size() < 2) return std::nullopt;
  std::sort(finies.begin(), finies.end());
  const double bas = finies.front();
  double haut = std::min(finies[(finies.size() - 1) * 2 / 5], plafond);
  if (!(haut > bas)) haut = std::min(finies.back(), plafond);
  if (!(haut > bas)) return std::nullopt;
  return Etendue{bas, haut};
}


// k times a round step (1, 2 or 5 times 10^e), computed from integers so
// that the level or tick is the decimal number itself (0.01·1002 = 10.02).
double multiple_rond(double k, double pas) {
  double e = std::floor(std::log10(pas) + 1e-9);
  double f = std::round(pas / std::pow(10.0, e));
  return e >= 0 ? k * f * std::pow(10.0, e) : k * f / std::pow(10.0, -e);
}
}  // namespace

double pas_rond(double debut, double fin, int nombre_vise) {
  double brut = std::fabs(fin - debut) / std::max(nombre_vise, 1);
  if (!(brut > 0) || !std::isfinite(brut)) return 1.0;
  double puissance = std::pow(10.0, std::floor(std::log10(brut)));
  double f = brut / puissance;
  double facteur = f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0;
  return facteur * puissance;
}

std::string nombre_francais(double valeur, int decimales) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.*f", std::clamp(decimales, 0, 12), valeur);
  std::string s = texte;
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

std::vector<Graduation> graduations_numeriques(double debut, double fin, int nombre_vise) {
  std::vector<Graduation> ticks;
  if (!std::isfinite(debut) || !std::isfinite(fin) || !(fin > debut)) return ticks;
  double pas = pas_rond(debut, fin, nombre_vise);
  int decimales = std::max(0, -static_cast<int>(std::floor(std::log10(pas) + 1e-9)));
  double premier = std::ceil(debut / pas - 1e-9);
  for (double k = premier; k * pas <= fin + pas * 1e-9 && ticks.size() < 1000; k += 1)
    ticks.push_back({multiple_rond(k, pas), nombre_francais(multiple_rond(k, pas), decimales)});
  return ticks;
}

std::vector<double> niveaux_ronds(const std::vector<double>& valeurs, int nombre_vise, double plafond) {
  const std::optional<Etendue> etendue = etendue_des_niveaux(valeurs, nombre_vise, plafond);
  if (!etendue) return {};
  const double bas = etendue->bas, haut = etendue->haut;
  nombre_vise = std::min(nombre_vise, 100);
  // A step of about (haut - bas)/nombre_vise, made finer until at least one
  // round value lies above the least value (a few rounds at most).
  std::vector<double> niveaux;
  for (int finesse = 1; finesse <= 64 && niveaux.empty(); finesse *= 2) {
    double pas = pas_rond(bas, haut, nombre_vise * finesse);
    for (double k = std::floor(bas / pas) + 1; k * pas <= haut + pas * 1e-9 && niveaux.size() < 200; k += 1)
      niveaux.push_back(multiple_rond(k, pas));
  }
  return niveaux;
}


std::vector<double> niveaux_resserres(const std::vector<double>& valeurs, int nombre_vise, double plafond) {
  static const std::vector<std::vector<double>> kEchelles{
      {1, 1.2, 1.4, 1.6, 1.8, 2, 2.5, 3, 3.5, 4, 4.5, 5, 6, 7, 8, 9},
      {1, 1.2, 1.4, 1.6, 2, 2.5, 3, 4, 5, 6, 8},
      {1, 1.5, 2, 3, 4, 5, 7},
      {1, 2, 3, 5},
      {1, 2, 5},
  };
  const std::optional<Etendue> etendue = etendue_des_niveaux(valeurs, nombre_vise, plafond);
  if (!etendue) return {};
  const double bas = etendue->bas, haut = etendue->haut;
  // Decades from that of the least value (its absolute value for a negative
  // one) to that of the bound, at most 30 of them.
  double debut = std::floor(std::log10(std::max(std::fabs(bas), 1e-300)));
  double fin = std::floor(std::log10(std::max(std::fabs(haut), 1e-300)));
  if (bas <= 0 || fin - debut > 30) return niveaux_ronds(valeurs, nombre_vise, plafond);
  for (const auto& echelle : kEchelles) {
    std::vector<double> niveaux;
    for (double d = debut; d <= fin && niveaux.size() <= static_cast<std::size_t>(nombre_vise); d += 1)
      for (double m : echelle) {
        // m·10^d from the integer 10·m, so that 1.2·10 is exactly 12.
        double dixiemes = std::round(m * 10);
        double v = d >= 1 ? dixiemes * std::pow(10.0, d - 1) : dixiemes / std::pow(10.0, 1 - d);
        if (v > bas && v <= haut + std::fabs(haut) * 1e-12) niveaux.push_back(v);
      }
    if (!niveaux.empty() && niveaux.size() <= static_cast<std::size_t>(nombre_vise)) return niveaux;
  }
  return niveaux_ronds(valeurs, nombre_vise, plafond);
}

}  // namespace trace
