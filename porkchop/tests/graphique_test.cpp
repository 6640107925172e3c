// Names of the chart in another encoding: invalid UTF-8 replaced, never a
// refused picture.
#include <gtest/gtest.h>

#include "dessins.h"
#include "porkchop/graphique_porkchop.h"

namespace porkchop {
namespace {

using namespace graphique;

using Textes = dessins::DessinTest;

// Names read from files in another encoding still give a chart, with the
// replacement character where the bytes were not UTF-8.
TEST_F(Textes, CarteAvecUnNomInvalide) {
  Porkchop g;
  g.titre = "\xe9t\xe9";
  g.departs_jd = {2461284.5, 2461285.5};
  g.verticales = {200, 201};
  g.familles = {Famille{"Type \xff", {{10, 11, 12, 13}, {}}, {}, {{Grandeur::c3, 2461285, 200.5, 10}}}};
  EXPECT_NO_THROW(dessiner_porkchop(g, chemin("carte.svg")));
}

}  // namespace
}  // namespace porkchop
