#include "periple/progres.h"

#include "astro/texte.h"

#include <algorithm>
#include <cmath>

namespace periple {

Progres::Progres(bool actif, std::optional<std::uint64_t> total, std::optional<double> duree_max_s, std::string unite)
    : actif_(actif), total_(total), duree_max_s_(duree_max_s), unite_(std::move(unite)),
      debut_(std::chrono::steady_clock::now()), dernier_(debut_) {}

double Progres::ecoule_s() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
}

std::string duree_lisible(double secondes) {
  const long long s = std::llround(std::max(0.0, secondes));
  if (s >= 3600) return astro::formater("%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return astro::formater("%lld:%02lld", s / 60, s % 60);
}

std::string ligne_progres(const Avancement& a, double ecoule_s, std::optional<double> restant_s, std::string_view unite) {
  const double vitesse = ecoule_s > 0.0 ? static_cast<double>(a.evaluations) / ecoule_s : 0.0;
  std::string t = "recherche : meilleur ";
  t += a.trouve ? astro::formater("%.4f ", a.meilleur) + std::string(unite) : std::string("—");
  t += vitesse >= 1e6 ? astro::formater(" · %.1f M éval./s", vitesse / 1e6) : astro::formater(" · %.0f k éval./s", vitesse / 1e3);
  t += " · " + duree_lisible(ecoule_s) + " écoulé · " + (restant_s ? duree_lisible(*restant_s) : std::string("—")) +
       " restant";
  return t;
}

void Progres::afficher(const Avancement& a) {
  if (!actif_) return;
  const auto maintenant = std::chrono::steady_clock::now();
  if (dessine_ && maintenant - dernier_ < std::chrono::milliseconds(200)) return;
  dernier_ = maintenant;
  const double ecoule = ecoule_s();
  std::optional<double> restant;
  if (total_ && a.evaluations > 0 && ecoule > 0.0)
    restant = static_cast<double>(*total_ - std::min(*total_, a.evaluations)) * ecoule / static_cast<double>(a.evaluations);
  if (duree_max_s_) restant = std::min(restant.value_or(*duree_max_s_), std::max(0.0, *duree_max_s_ - ecoule));
  std::fprintf(stderr, "\r%s\033[K", ligne_progres(a, ecoule, restant, unite_).c_str());
  std::fflush(stderr);
  dessine_ = true;
}

void Progres::effacer() {
  if (!actif_ || !dessine_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  dessine_ = false;
}

}  // namespace periple
