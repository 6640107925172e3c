// Round values and calendar ticks.
#include "trace/graduations.h"

namespace trace {

double pas_rond(double, double, int) { return 1.0; }
std::vector<Graduation> graduations_numeriques(double, double, int) { return {}; }
std::vector<double> niveaux_ronds(const std::vector<double>&, int, double) { return {}; }
const char* mois_abrege(int) { return ""; }
std::vector<Graduation> graduations_dates(double, double, int) { return {}; }
std::string date_francaise(double) { return {}; }
std::string date_heure_francaise(double) { return {}; }
std::string nombre_francais(double, int) { return {}; }

}  // namespace trace
