// The summary as French text: the run's context from the study (bodies,
// windows and their counts, local orbits with the planets' constants, the
// C3 limit, what the grid holds), then each family's minima with their dates
// to the minute and their quantities, each with its unit.
#include "porkchop/resume.h"

#include "astro/texte.h"

namespace porkchop {

namespace {

// "1 date", "153 dates".
std::string compte(long long n, const char* nom) { return astro::milliers(n) + " " + nom + (n > 1 ? "s" : ""); }

std::string jours(double n) { return astro::formater("%g jour%s", n, n >= 2.0 ? "s" : ""); }

// "Départ de Terre : orbite de parking circulaire à 200 km d'altitude" and
// the constants of the planet, or the note that a small body has no orbit.
std::string orbite_locale(const char* bout, const char* orbite, const astro::Corps& corps, double altitude_km) {
  if (corps.planete == nullptr)
    return std::string(bout) + corps.nom + " : petit corps, le Δv y est la vitesse d'excès\n";
  return std::string(bout) + corps.nom + " : orbite " + orbite + " circulaire à " + astro::formater("%g", altitude_km) +
         " km d'altitude\n" +
         astro::formater("    (rayon équatorial %.4f km, μ %.6f km³/s²)\n", corps.planete->rayon_km,
                  corps.planete->mu_km3_s2);
}

// The conventions that differ from the program's own (the Earth's centre,
// the J2000 equator), one line each.
std::string conventions(const Etude& e) {
  std::string t;
  if (e.conventions.origine == Origine::barycentre_terre_lune)
    t += "Origine : barycentre Terre–Lune (Terre de eraEpv00, Lune de eraMoon98)\n";
  if (e.conventions.angles == EquateurDesAngles::date_de_depart)
    t += "DLA et RLA : équateur moyen et équinoxe de la date de départ (précession IAU 2006)\n";
  return t;
}

// What leaves transfers out of the minima: the band about 180°, the limit
// of the launch asymptote's declination.
std::string exclusions(const Etude& e) {
  std::string t;
  if (e.exclusions.bande_180_deg > 0.0)
    t += astro::formater("Minima hors de la bande des 180° : transferts à moins de %g° de 180° écartés\n",
                         e.exclusions.bande_180_deg);
  if (e.exclusions.dla_max_deg < std::numeric_limits<double>::infinity())
    t += astro::formater("Minima de |DLA| au plus %g° : transferts au-delà écartés\n", e.exclusions.dla_max_deg);
  return t;
}

std::string entete(const Etude& e, const Comptes& n) {
  const Grille& g = e.grille;
  const DefinitionGrille& d = g.def;
  std::string t = "Fenêtres de lancement " + e.depart.nom + " → " + e.arrivee.nom + " (dates UTC)\n";
  t += "Départs : " + astro::ecrire_date_minute(d.depart_debut) + " à " + astro::ecrire_date_minute(d.depart_fin) +
       ", " + compte(g.n_departs, "date") + ", pas de " + jours(d.pas_j) + "\n";
  if (d.par_duree)
    t += astro::formater("Durées de vol : %g à %g jours, ", d.duree_min_j, d.duree_max_j) +
         compte(g.n_arrivees, "valeur") + "\n";
  else
    t += "Arrivées : " + astro::ecrire_date_minute(d.arrivee_debut) + " à " + astro::ecrire_date_minute(d.arrivee_fin) +
         ", " + compte(g.n_arrivees, "date") + "\n";
  if (d.tours_max == 1) t += "Transferts sans tour complet et avec 1 tour complet\n";
  if (d.tours_max > 1) t += astro::formater("Transferts sans tour complet et avec 1 à %d tours complets\n", d.tours_max);
  t += orbite_locale("Départ de ", "de parking", e.depart, e.orbites.altitude_depart_km);
  t += orbite_locale("Arrivée à ", "de capture", e.arrivee, e.orbites.altitude_arrivee_km);
  if (e.c3_max < std::numeric_limits<double>::infinity())
    t += astro::formater("Transferts de C3 au-dessus de %g km²/s² ignorés\n", e.c3_max);
  t += conventions(e) + exclusions(e);
  t += "Grille : " + compte(g.n_departs * g.n_arrivees, "cellule") + ", " + astro::milliers(n.cellules) +
       " avec un transfert, " + compte(n.arcs, "transfert") + (n.arcs > 1 ? " calculés\n" : " calculé\n");
  return t;
}

std::string titre_critere(const Minimum& m) {
  switch (m.critere) {
    case Critere::c3: return astro::formater("  C3 minimal : %.3f km²/s²\n", m.valeurs.c3_km2_s2);
    case Critere::vinf_arrivee:
      return astro::formater("  v∞ d'arrivée minimale : %.3f km/s\n", m.valeurs.vinf_arrivee_km_s);
    case Critere::dv_total: return astro::formater("  Δv total minimal : %.3f km/s\n", m.valeurs.dv_total_km_s);
  }
  return {};
}

std::string detail(const Minimum& m, const Etude& e) {
  const Grandeurs& v = m.valeurs;
  const std::string dap = v.dap_deg ? astro::formater(", DAP %.2f°", *v.dap_deg) : std::string();
  const std::string bords = texte_bords(m, e);
  return "    départ " + astro::ecrire_date_minute(m.depart) + ", arrivée " + astro::ecrire_date_minute(m.arrivee) +
         astro::formater(m.duree_j < 10.0 ? ", durée %.3f jours\n" : ", durée %.1f jours\n", m.duree_j) +
         astro::formater("    C3 %.3f km²/s², v∞ départ %.3f km/s, DLA %.2f°, RLA %.2f°\n", v.c3_km2_s2,
                  v.vinf_depart_km_s, v.dla_deg, v.rla_deg) +
         astro::formater("    v∞ arrivée %.3f km/s", v.vinf_arrivee_km_s) + dap +
         astro::formater(", Δv total %.3f km/s\n", v.dv_total_km_s) + (bords.empty() ? "" : "    " + bords + "\n");
}

// The line of a summary without a minimum: every transfer within the C3
// limit left out by the band or the declination limit.
std::string sans_minimum(const Etude& e) {
  const ComptesExclusions n = compter_exclusions(e);
  if (n.bande_180 == n.dans_la_limite)
    return n.dans_la_limite == 1
               ? astro::formater("\nAucun minimum : le seul transfert de la grille est à moins de %g° de 180°\n",
                                 e.exclusions.bande_180_deg)
               : astro::formater("\nAucun minimum : les %s transferts de la grille sont à moins de %g° de 180°\n",
                                 astro::milliers(n.dans_la_limite).c_str(), e.exclusions.bande_180_deg);
  return astro::formater("\nAucun minimum : aucun transfert de la grille n'a une |DLA| d'au plus %g°%s\n",
                         e.exclusions.dla_max_deg, n.bande_180 > 0 ? " hors de la bande des 180°" : "");
}

}  // namespace

std::string nom_famille(const Famille& f) {
  const std::string type = f.type == 1 ? "Type I" : "Type II";
  if (f.tours == 0) return type + " sans tour complet";
  return type + astro::formater(", %d tour%s complet%s, solution %d", f.tours, f.tours > 1 ? "s" : "",
                         f.tours > 1 ? "s" : "", f.solution);
}

std::string resume(const Etude& etude, const std::vector<Minimum>& minima) {
  return resume(etude, minima, compter_arcs(etude));
}

std::string resume(const Etude& etude, const std::vector<Minimum>& minima, const Comptes& comptes) {
  std::string t = entete(etude, comptes);
  if (minima.empty()) return t + sans_minimum(etude);
  for (std::size_t k = 0; k < minima.size(); ++k) {
    if (k == 0 || !(minima[k].famille == minima[k - 1].famille))
      t += "\n" + nom_famille(minima[k].famille) + "\n";
    t += titre_critere(minima[k]) + detail(minima[k], etude);
  }
  return t;
}

}  // namespace porkchop
