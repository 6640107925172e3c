#include "periple/rapport_recherche.h"

#include "astro/texte.h"
#include "periple/evaluation.h"

#include <algorithm>
#include <numeric>

namespace periple {

namespace {

std::string sequence_texte(const DefinitionTour& d) {
  std::string t;
  for (std::size_t k = 0; k < d.sequence.size(); ++k) t += (k == 0 ? "" : " → ") + d.sequence[k].nom;
  return t;
}

std::string raison_texte(RaisonArret r) {
  switch (r) {
    case RaisonArret::evaluations: return "budget d'évaluations atteint";
    case RaisonArret::cible: return "cible atteinte";
    case RaisonArret::duree: return "durée maximale atteinte";
    case RaisonArret::interruption: return "interrompue";
  }
  return "";
}

}  // namespace

std::string classement(std::span<const Probleme> problemes, const ResultatRecherche& res) {
  std::vector<std::size_t> ordre(problemes.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
    return res.sequences[a].objectif < res.sequences[b].objectif;
  });
  std::string t = astro::formater("Classement des séquences (%zu) :\n", problemes.size());
  for (std::size_t rang = 0; rang < ordre.size(); ++rang) {
    const std::size_t g = ordre[rang];
    const Probleme& p = problemes[g];
    const Meilleur& m = res.sequences[g];
    t += astro::formater("  %zu. ", rang + 1) + sequence_texte(p.definition()) + " : ";
    if (m.x.empty() || m.objectif >= kObjectifNonEvaluable) {
      t += "aucun tour évaluable\n";
      continue;
    }
    const Tour tour = p.tour(m.x);
    t += astro::formater("%.4f ", p.valeur_affichee(m.objectif)) + std::string(p.unite_objectif()) +
         astro::formater(", %.1f jours\n", tour.bilan.duree_j);
  }
  return t + "\n";
}

std::string ligne_vecteur(std::span<const double> x) {
  std::string t = "Vecteur :";
  for (std::size_t k = 0; k < x.size(); ++k) t += (k == 0 ? " " : ",") + astro::texte_exact(x[k]);
  return t + "\n";
}

std::string bilan_recherche(const ResultatRecherche& res, double duree_s) {
  const double vitesse = duree_s > 0.0 ? static_cast<double>(res.evaluations) / duree_s : 0.0;
  return astro::milliers(static_cast<long long>(res.evaluations)) + " évaluations en " +
         std::to_string(res.tours) + astro::formater(" tours de %zu îles par séquence (%.1f s, %.0f éval./s) : ",
                                                     res.iles, duree_s, vitesse) +
         raison_texte(res.raison);
}

}  // namespace periple
