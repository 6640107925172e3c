// Closure of a two-body arc by its two integrals, the angular momentum
// h = r × v (km²/s) and the energy E = v²/2 − μ/r (km²/s², vis-viva), at both
// ends.
#include "astro/fermeture.h"

#include <algorithm>
#include <cmath>

namespace astro {

bool arc_ferme(const Vecteur3& r1, const Vecteur3& v1, const Vecteur3& r2, const Vecteur3& v2, double mu) {
  const double n1 = norme(r1), n2 = norme(r2);                       // km
  const double w1 = 0.5 * scalaire(v1, v1), w2 = 0.5 * scalaire(v2, v2);  // km²/s²
  const double p1 = mu / n1, p2 = mu / n2;                           // km²/s²
  const double echelle_energie = std::max({w1, p1, w2, p2});
  const bool energie = std::fabs((w1 - p1) - (w2 - p2)) <= tolerance_fermeture * echelle_energie;
  // |h1 − h2|² against (tol · max(|r1||v1|, |r2||v2|))², squares of km²/s.
  const double echelle_moment = std::max(n1 * n1 * w1, n2 * n2 * w2) * 2.0;
  const Vecteur3 dh = vectoriel(r1, v1) - vectoriel(r2, v2);
  const bool moment = scalaire(dh, dh) <= tolerance_fermeture * tolerance_fermeture * echelle_moment;
  return energie && moment;
}

}  // namespace astro
