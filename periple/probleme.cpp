#include "periple/probleme.h"

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "periple/evaluation.h"
#include "periple/journal.h"
#include "periple/modele_1dsm.h"
#include "periple/modele_mga.h"

#include <utility>

namespace periple {

Probleme::Probleme(Mission mission) : mission_(std::move(mission)) {}

double Probleme::objectif(std::span<const double> x) const {
  if (x.size() != dimension()) return kObjectifNonEvaluable;
  SansJournal journal;
  return mission_.tour.modele == Modele::mga ? evaluer_mga(mission_.tour, x, journal)
                                             : evaluer_1dsm(mission_.tour, x, journal);
}

Tour Probleme::tour(std::span<const double> x) const {
  if (x.size() != dimension()) {
    Tour t;
    t.evaluable = false;
    t.motif = astro::formater("%zu variables données, %zu attendues", x.size(), dimension());
    t.bilan.objectif = kObjectifNonEvaluable;
    return t;
  }
  Tour t;
  JournalTour journal(mission_.tour, t);
  if (mission_.tour.modele == Modele::mga)
    evaluer_mga(mission_.tour, x, journal);
  else
    evaluer_1dsm(mission_.tour, x, journal);
  return t;
}

void Probleme::verifier(std::span<const double> x) const {
  if (x.size() != dimension()) {
    std::string noms;
    for (const std::string& n : mission_.noms) noms += (noms.empty() ? "" : ",") + n;
    throw astro::ErreurUsage(astro::formater("%zu valeurs données, %zu attendues : ", x.size(), dimension()) + noms);
  }
  for (std::size_t k = 0; k < x.size(); ++k)
    if (!(x[k] >= mission_.bas[k] && x[k] <= mission_.haut[k]))
      throw astro::ErreurUsage(mission_.noms[k] + " = " + astro::texte_exact(x[k]) + " hors de ses bornes [" +
                               astro::texte_exact(mission_.bas[k]) + ", " + astro::texte_exact(mission_.haut[k]) + "]");
}

}  // namespace periple
