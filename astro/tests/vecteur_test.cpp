// The norms of astro/vecteur.h on vectors whose squares overflow or
// underflow a double.
#include "astro/vecteur.h"

#include <gtest/gtest.h>

#include <string>

namespace astro {
namespace {

struct CasNorme {
  const char* nom;
  Vecteur3 v;
  double attendue;  // |v|, exact in these cases (3-4-5 and 2-3-6-7 triangles)
};

TEST(Vecteur, NormeSansDebordement) {
  const CasNorme cas[] = {
      {"ordinaire", {3, 4, 0}, 5},
      {"trois_axes", {2, -3, 6}, 7},
      {"au_dela_de_1e154", {3e200, 4e200, 0}, 5e200},
      {"en_deca_de_1e-154", {2e-200, 3e-200, -6e-200}, 7e-200},
  };
  for (const CasNorme& c : cas) {
    SCOPED_TRACE(std::string(c.nom));
    EXPECT_DOUBLE_EQ(norme_sans_debordement(c.v), c.attendue);
  }
}

}  // namespace
}  // namespace astro
