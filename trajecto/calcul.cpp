#include "calcul.h"

#include "fenetre.h"
#include "mission.h"

namespace trajecto {

double TempsEllipseN(double, double, int) { return 0.0; }
double TempsEllipse0(double, double) { return 0.0; }
double TempsHyperbole(double, double) { return 0.0; }
void duree_voyage() {}
void solution_equation_elliptique_0_t() {}
void premiere_solution_NTour() {}
void deuxieme_solution_NTour() {}
bool solution_equation_hyperbolique() { return true; }
void parametres_principaux_ellipse(double&, double&, double&, double&) {}
void parametres_principaux_hyperbole(double&, double&, double&, double&) {}
void classification_cas_elliptique(const double&, const double&, const double&, const double&,
                                   const double&) {}
void classification_cas_hyperbolique(const double&, const double&, const double&, const double&,
                                     const double&) {}
void dernier_parametre() {}
void parametres_hyperbole() {}

}  // namespace trajecto
