// The page's chart: each part of porkchop's chart drawn on its own Cairo SVG
// surface streamed into memory, the part's drawing taken out of its <svg>
// element, its ids prefixed, and set in a named group of one <svg> element.
#include "porkchop/page_graphique.h"

#include "astro/erreurs.h"
#include "astro/texte.h"
#include "trace/surface.h"

#include <cairo-svg.h>

#include <memory>
#include <new>

namespace porkchop {

namespace {

using graphique::Calque;
using graphique::GenreLignes;

// Cairo's write callback: the bytes appended to a string; a lack of memory
// is Cairo's own status, since no exception may cross Cairo's C frames.
cairo_status_t ajouter_octets(void* cible, const unsigned char* octets, unsigned int longueur) {
  try {
    static_cast<std::string*>(cible)->append(reinterpret_cast<const char*>(octets), longueur);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Replaces every `motif` of `texte` with `par`.
void remplacer(std::string& texte, const std::string& motif, const std::string& par) {
  for (std::size_t k = texte.find(motif); k != std::string::npos; k = texte.find(motif, k + par.size()))
    texte.replace(k, motif.size(), par);
}

// The SVG drawing of one part of the chart on a page of w × h points (the
// ground on white, the others on nothing), without its <svg> element, ids
// and references to them prefixed with `prefixe`.
std::string dessiner_calque(const graphique::Porkchop& p, const Calque& calque, double w, double h,
                            const std::string& prefixe) {
  std::string svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(ajouter_octets, &svg, w, h);
  cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
  cairo_t* cr = cairo_create(surface);
  if (calque.partie == Calque::Partie::fond) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  graphique::tracer_porkchop(cr, trace::Rectangle{0, 0, w, h}, p, calque);
  const cairo_status_t etat = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t fin = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (etat != CAIRO_STATUS_SUCCESS || fin != CAIRO_STATUS_SUCCESS)
    throw astro::ErreurExecution(std::string("impossible de dessiner le graphique de la page : ") +
                                 trace::raison_cairo(etat != CAIRO_STATUS_SUCCESS ? etat : fin));
  const std::size_t debut = svg.find('>', svg.find("<svg"));
  const std::size_t fin_svg = svg.rfind("</svg>");
  if (debut == std::string::npos || fin_svg == std::string::npos || fin_svg < debut)
    throw astro::ErreurExecution("impossible de dessiner le graphique de la page : SVG incomplet");
  std::string corps = svg.substr(debut + 1, fin_svg - debut - 1);
  remplacer(corps, "id=\"", "id=\"" + prefixe);
  remplacer(corps, "href=\"#", "href=\"#" + prefixe);
  remplacer(corps, "url(#", "url(#" + prefixe);
  return corps;
}

const char* nom_genre(GenreLignes g) {
  switch (g) {
    case GenreLignes::c3: return "c3";
    case GenreLignes::vinf_arrivee: return "vinf_arrivee";
    case GenreLignes::dla: return "dla";
    case GenreLignes::duree: return "duree";
  }
  return "";
}

// The parts of the chart, ground first, top last: the C3 lines of every
// family, then its arrival-speed and declination lines where it has them and
// they are drawn, then the lines of equal flight time on an arrival axis.
std::vector<Calque> calques(const graphique::Porkchop& p) {
  std::vector<Calque> c{{Calque::Partie::fond, 0, GenreLignes::c3}};
  for (std::size_t f = 0; f < p.familles.size(); ++f) {
    if (p.lignes.c3) c.push_back({Calque::Partie::lignes, f, GenreLignes::c3});
    if (p.lignes.vinf && !p.familles[f].vinf_arrivee.valeurs.empty())
      c.push_back({Calque::Partie::lignes, f, GenreLignes::vinf_arrivee});
    if (p.lignes.dla && !p.familles[f].dla.valeurs.empty()) c.push_back({Calque::Partie::lignes, f, GenreLignes::dla});
  }
  if (p.axe == graphique::AxeVertical::arrivee && p.lignes.duree)
    c.push_back({Calque::Partie::lignes, 0, GenreLignes::duree});
  c.push_back({Calque::Partie::dessus, 0, GenreLignes::c3});
  return c;
}

// The attributes that name a part for the page's script.
std::string attributs(const Calque& c) {
  switch (c.partie) {
    case Calque::Partie::fond: return "data-partie=\"fond\"";
    case Calque::Partie::dessus: return "data-partie=\"dessus\"";
    default: break;
  }
  return astro::formater("data-partie=\"lignes\" data-famille=\"%zu\" data-genre=\"%s\"", c.famille, nom_genre(c.genre));
}

// The frame of the chart as tracer_porkchop lays it out on a w × h page.
trace::Repere repere_page(const graphique::Porkchop& p, double w, double h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  const std::optional<trace::Repere> r = graphique::repere_porkchop(cr, trace::Rectangle{0, 0, w, h}, p);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!r) throw astro::ErreurExecution("impossible de dessiner le graphique de la page : axes ou page trop petits");
  return *r;
}

}  // namespace

GraphiquePage graphique_page(const graphique::Porkchop& p, const trace::Dimensions& d) {
  GraphiquePage page{{}, repere_page(p, d.largeur, d.hauteur)};
  page.svg = astro::formater(
      "<svg id=\"graphique\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"0 0 %g %g\" role=\"img\" aria-label=\"%s\">",
      d.largeur, d.hauteur, "graphique porkchop");
  const std::vector<Calque> parties = calques(p);
  for (std::size_t n = 0; n < parties.size(); ++n)
    page.svg += "<g class=\"calque\" " + attributs(parties[n]) + ">" +
                dessiner_calque(p, parties[n], d.largeur, d.hauteur, astro::formater("p%zu-", n)) + "</g>";
  page.svg += "</svg>";
  // Its own contexts all destroyed, the font caches go, as a Surface's do.
  trace::liberer_polices();
  return page;
}

}  // namespace porkchop
