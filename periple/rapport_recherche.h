// What the search prints besides the summary of the best tour: the ranking
// of the candidate sequences, the best vector (to give back to --evaluer)
// and, on standard error, the statistics of the run.
//
//   Classement des séquences (3) :
//     1. Terre → Vénus → Vénus → Terre → Jupiter → Saturne : 4.9307 km/s, 6239.1 jours
//   …
//   Vecteur : -789.81169999,158.30202710,…     (shortest text that reads back exactly)
#pragma once

#include "periple/probleme.h"
#include "periple/recherche.h"

#include <span>
#include <string>
#include <vector>

namespace periple {

// The sequences by best objective, each with its total duration (days).
std::string classement(std::span<const Probleme> problemes, const ResultatRecherche& res);

// "Vecteur : x1,x2,…\n", each value in astro::texte_exact.
std::string ligne_vecteur(std::span<const double> x);

// "N évaluations en T tours de I îles (S s, V éval./s) : RAISON".
std::string bilan_recherche(const ResultatRecherche& res, double duree_s);

}  // namespace periple
