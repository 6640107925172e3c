// The table of the planets: each row holds its own planet's ERFA number,
// equatorial radius and gravitational parameter, in order from Mercury
// outwards, and the names listed in messages are the names of the table.
#include "astro/constantes.h"
#include "astro/planetes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace {

struct PlaneteAttendue {
  std::string_view nom;
  int numero_erfa;
  double rayon_km;
  double mu_km3_s2;
};

const PlaneteAttendue kPlanetes[] = {
    {"Mercure", 1, astro::rayon_equatorial_mercure_km, astro::mu_mercure_km3_s2},
    {"Vénus", 2, astro::rayon_equatorial_venus_km, astro::mu_venus_km3_s2},
    {"Terre", 3, astro::rayon_equatorial_terre_km, astro::mu_terre_km3_s2},
    {"Mars", 4, astro::rayon_equatorial_mars_km, astro::mu_mars_km3_s2},
    {"Jupiter", 5, astro::rayon_equatorial_jupiter_km, astro::mu_jupiter_km3_s2},
    {"Saturne", 6, astro::rayon_equatorial_saturne_km, astro::mu_saturne_km3_s2},
    {"Uranus", 7, astro::rayon_equatorial_uranus_km, astro::mu_uranus_km3_s2},
    {"Neptune", 8, astro::rayon_equatorial_neptune_km, astro::mu_neptune_km3_s2},
};

TEST(Planetes, TableDesConstantesNommees) {
  const auto table = astro::planetes();
  ASSERT_EQ(table.size(), std::size(kPlanetes));
  std::string noms;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const PlaneteAttendue& attendue = kPlanetes[k];
    SCOPED_TRACE(std::string(attendue.nom));
    EXPECT_EQ(table[k].nom, attendue.nom);
    EXPECT_EQ(table[k].numero_erfa, attendue.numero_erfa);
    EXPECT_EQ(table[k].rayon_km, attendue.rayon_km);
    EXPECT_EQ(table[k].mu_km3_s2, attendue.mu_km3_s2);
    // Found by its own name, as the very row of the table.
    EXPECT_EQ(astro::chercher_planete(attendue.nom), &table[k]);
    noms += (k > 0 ? ", " : "") + std::string(attendue.nom);
  }
  EXPECT_EQ(astro::liste_noms_planetes(), noms);
}

// A few published figures the constants must give: the circular speed at
// the Earth's equator (7.905 km/s) and the escape speed from Jupiter's cloud
// tops (59.5 km/s), both from GM and the equatorial radius.
TEST(Planetes, VitessesDeReference) {
  const astro::Planete* terre = astro::chercher_planete("Terre");
  const astro::Planete* jupiter = astro::chercher_planete("Jupiter");
  ASSERT_NE(terre, nullptr);
  ASSERT_NE(jupiter, nullptr);
  EXPECT_NEAR(std::sqrt(terre->mu_km3_s2 / terre->rayon_km), 7.905, 5e-4);
  EXPECT_NEAR(std::sqrt(2.0 * jupiter->mu_km3_s2 / jupiter->rayon_km), 59.5, 0.05);
}

}  // namespace
