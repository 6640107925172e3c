// Tours for the tests of what a user sees of them: the shipped missions by
// file name, the published best vector of Cassini 1, and the vector at a
// given fraction of every bound of a mission (an evaluable tour of any
// model, dates of the real model included).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "periple/mission.h"
#include "periple/probleme.h"

namespace tours {

// The mission files shipped in periple/missions, for a table of tests.
inline const auto kMissionsLivrees =
    ::testing::Values("cassini1.toml", "gtoc1.toml", "cassini2.toml", "rosetta.toml", "messenger.toml",
                      "cassini-huygens.toml", "juno.toml");

// The name of a test of mission file "cassini-huygens.toml": cassini_huygens.
inline std::string nom_de_mission(const ::testing::TestParamInfo<const char*>& i) {
  std::string nom = i.param;
  nom = nom.substr(0, nom.find('.'));
  for (char& c : nom)
    if (c == '-') c = '_';
  return nom;
}

inline periple::Probleme probleme(const std::string& fichier) {
  return periple::Probleme(periple::lire_mission(std::string(PERIPLE_MISSIONS) + "/" + fichier));
}

// The published best vector of Cassini 1 (4.9307 km/s).
inline const std::vector<double> kRecordCassini1 = {-789.8117,         158.302027105278, 449.385873819743,
                                                    54.7489684339665, 1024.36205846918, 4552.30796805542};

// Each variable at `fraction` of the way from its low bound to its high one.
inline std::vector<double> dans_les_bornes(const periple::Probleme& p, double fraction) {
  std::vector<double> x;
  for (std::size_t k = 0; k < p.dimension(); ++k)
    x.push_back(p.borne_basse()[k] + fraction * (p.borne_haute()[k] - p.borne_basse()[k]));
  return x;
}

}  // namespace tours
