// One session of a program: a program that ends gives back what it wrote; one
// that computes forever is ended by its processor time, which a busy machine
// does not use up sooner.
#include <gtest/gtest.h>

#include "session.h"

namespace soak {
namespace {

TEST(Session, UnProgrammeQuiFinitRendSaSortie) {
  const Resultat r = executer("/bin/cat", "Terre\nMars\n", 5.0);
  EXPECT_TRUE(r.termine) << r.fin;
  EXPECT_EQ(r.numero, 0);
  EXPECT_EQ(r.ecran, "Terre\nMars\n");
}

// A shell reading an endless loop from its input: killed once it has
// computed for about the limit, and said not to have ended by itself.
TEST(Session, UneBoucleSansFinEstArreteeParSonTempsDeProcesseur) {
  const Resultat r = executer("/bin/sh", "while :; do :; done\n", 0.5);
  EXPECT_FALSE(r.termine);
  EXPECT_NE(r.fin.find("processor time"), std::string::npos) << r.fin;
}

}  // namespace
}  // namespace soak
