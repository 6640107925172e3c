// The page put together: its HTML skeleton with the style, the script, the
// chart's layered SVG and the data set in place of its @NAME@ marks (the
// marks are looked for in the skeleton only, never in what is set in).
#include "porkchop/page.h"

#include "astro/texte.h"
#include "porkchop/images.h"
#include "porkchop/page_donnees.h"
#include "porkchop/page_graphique.h"
#include "porkchop/page_sources.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace porkchop {

namespace {

// A number of the command line with the fewest significant digits (up to
// 17) that read back as v: 200, 0.1.
std::string chiffres(double v) {
  std::string texte;
  for (int precision = 1; precision <= 17; ++precision) {
    texte = astro::formater("%.*g", precision, v);
    if (std::strtod(texte.c_str(), nullptr) == v) break;
  }
  return texte;
}

// Text for an HTML element's content: &, < and > as entities.
std::string texte_html(const std::string& texte) {
  std::string s;
  for (char c : texte) {
    if (c == '&') s += "&amp;";
    else if (c == '<') s += "&lt;";
    else if (c == '>') s += "&gt;";
    else s += c;
  }
  return s;
}

// The skeleton with each @NAME@ replaced by parties[NAME].
std::string remplir(std::string_view squelette, const std::map<std::string, std::string>& parties) {
  std::string s;
  std::size_t k = 0;
  while (k < squelette.size()) {
    const std::size_t debut = squelette.find('@', k);
    const std::size_t fin = debut == std::string_view::npos ? debut : squelette.find('@', debut + 1);
    const auto partie = fin == std::string_view::npos ? parties.end()
                                                      : parties.find(std::string(squelette.substr(debut + 1, fin - debut - 1)));
    if (partie == parties.end()) {
      const std::size_t jusqua = debut == std::string_view::npos ? squelette.size() : debut + 1;
      s.append(squelette.substr(k, jusqua - k));
      k = jusqua;
      continue;
    }
    s.append(squelette.substr(k, debut - k));
    s += partie->second;
    k = fin + 1;
  }
  return s;
}

}  // namespace

std::string commande_cellule(const Options& o) {
  std::string c = "porkchop " + mot_shell(o.depart) + " " + mot_shell(o.arrivee) +
                  astro::formater(" --tours %d", o.grille.tours_max) + " --altitude-depart " +
                  chiffres(o.orbites.altitude_depart_km) + " --altitude-arrivee " + chiffres(o.orbites.altitude_arrivee_km);
  if (std::isfinite(o.c3_max)) c += " --c3-max " + chiffres(o.c3_max);
  return c;
}

std::string page_html(const Etude& etude, const std::vector<Minimum>& minima, const std::string& commande) {
  const graphique::Porkchop chart = graphique_porkchop(etude, minima);
  const GraphiquePage dessin = graphique_page(chart);
  ContextePage contexte{dessin.repere, {}, commande};
  for (const auto& f : chart.familles) contexte.familles_graphique.push_back(f.nom);
  return remplir(sources_page::page_html, {{"TITRE", texte_html(chart.titre)},
                                          {"STYLE", std::string(sources_page::page_css)},
                                          {"GRAPHIQUE", dessin.svg},
                                          {"DONNEES", donnees_page(etude, minima, contexte)},
                                          {"SCRIPT", std::string(sources_page::page_js)}});
}

void ecrire_page(std::FILE* f, const Etude& etude, const std::vector<Minimum>& minima, const std::string& commande) {
  const std::string page = page_html(etude, minima, commande);
  std::fwrite(page.data(), 1, page.size(), f);
}

}  // namespace porkchop
