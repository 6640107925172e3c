// The page's data written as JSON by hand, so that every number has the
// CSV's decimals (trailing zeros dropped: the page writes them back) and the
// text stays compact: the cells' quantities as one array per arc of a cell
// and per quantity, row after row of the kept grid, null where no arc counts.
#include "porkchop/page_donnees.h"

#include "astro/constantes.h"
#include "astro/texte.h"
#include "porkchop/resume.h"
#include "porkchop/transfert.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace porkchop {

namespace {

// One quantity of a cell as the page shows it: its CSV column (the key in
// the data), its name and unit in the tooltip, its CSV decimals. A new
// quantity of Grandeurs is one more line here; the page lists what it finds.
struct GrandeurPage {
  const char* cle;
  const char* nom;
  const char* unite;
  int decimales;
  double (*lire)(const Grandeurs&);
};

constexpr GrandeurPage kGrandeurs[] = {
    {"c3_km2_s2", "C3", "km²/s²", 4, [](const Grandeurs& q) { return q.c3_km2_s2; }},
    {"vinf_depart_km_s", "v∞ départ", "km/s", 4, [](const Grandeurs& q) { return q.vinf_depart_km_s; }},
    {"dla_deg", "DLA", "°", 3, [](const Grandeurs& q) { return q.dla_deg; }},
    {"rla_deg", "RLA", "°", 3, [](const Grandeurs& q) { return q.rla_deg; }},
    {"vinf_arrivee_km_s", "v∞ arrivée", "km/s", 4, [](const Grandeurs& q) { return q.vinf_arrivee_km_s; }},
    {"dv_total_km_s", "Δv total", "km/s", 4, [](const Grandeurs& q) { return q.dv_total_km_s; }},
    // Not finite (written null) for a small body, which has no pole.
    {"dap_deg", "DAP", "°", 3,
     [](const Grandeurs& q) { return q.dap_deg.value_or(std::numeric_limits<double>::quiet_NaN()); }},
    {"angle_transfert_deg", "angle de transfert", "°", 3, [](const Grandeurs& q) { return q.angle_transfert_deg; }},
};

// A number with `decimales` decimals as printf writes it, trailing zeros
// and a final point dropped ("-0" kept, so that the page writes "-0.000").
std::string nombre(double v, int decimales) {
  std::string s = astro::formater("%.*f", decimales, v);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// A JSON string: quotes, backslashes and control characters escaped, '<',
// '>' and '&' as \u escapes so that no text closes the script element.
std::string chaine(const std::string& texte) {
  std::string s = "\"";
  for (unsigned char c : texte) {
    if (c == '"' || c == '\\') s += std::string("\\") + static_cast<char>(c);
    else if (c < 0x20 || c == '<' || c == '>' || c == '&') s += astro::formater("\\u%04x", c);
    else s += static_cast<char>(c);
  }
  return s + "\"";
}

// Comma-separated items of a JSON array, in brackets.
template <class Liste, class Ecrire>
std::string tableau(const Liste& liste, Ecrire ecrire) {
  std::string s = "[";
  bool premier = true;
  for (const auto& x : liste) {
    if (!premier) s += ',';
    premier = false;
    s += ecrire(x);
  }
  return s + "]";
}

// Indices 0, k, 2k... below n.
std::vector<long long> gardes(long long n, long long k) {
  std::vector<long long> v;
  for (long long i = 0; i < n; i += k) v.push_back(i);
  return v;
}

// A heliocentric ecliptic state: x, y, z (km), vx, vy, vz (km/s).
std::string etat(const astro::Etat& e) {
  return "[" + nombre(e.r.x, 1) + "," + nombre(e.r.y, 1) + "," + nombre(e.r.z, 1) + "," + nombre(e.v.x, 7) + "," +
         nombre(e.v.y, 7) + "," + nombre(e.v.z, 7) + "]";
}

// The kept cells of the grid (rows is, columns js): for each, its type
// (0 when no arc counts) and flight time (days), and for each arc of a cell
// its quantities; cells in the order of the rows, then of the columns.
struct CellulesPage {
  std::size_t n = 0;
  std::string types;
  std::vector<double> duree_j;                     // NaN: no arc counts
  std::vector<std::vector<Grandeurs>> valeurs;     // [arc of the cell][cell]
  std::vector<std::vector<unsigned char>> present; // [arc of the cell][cell]
};

CellulesPage cellules_page(const Etude& e, const std::vector<long long>& is, const std::vector<long long>& js) {
  CellulesPage c;
  c.n = is.size() * js.size();
  c.types.assign(c.n, '0');
  c.duree_j.assign(c.n, std::nan(""));
  const auto arcs = static_cast<std::size_t>(e.grille.arcs_par_cellule);
  c.valeurs.assign(arcs, std::vector<Grandeurs>(c.n));
  c.present.assign(arcs, std::vector<unsigned char>(c.n, 0));
  pour_chaque_arc(e, Parcours{std::nullopt, is, js}, [&](const ArcDeGrille& a) {
    const std::size_t m = a.rang_i * js.size() + a.rang_j;
    c.types[m] = static_cast<char>('0' + a.famille.type);
    c.duree_j[m] = a.duree_j;
    c.valeurs[static_cast<std::size_t>(a.k)][m] = a.valeurs;
    c.present[static_cast<std::size_t>(a.k)][m] = 1;
  });
  return c;
}

// The arcs of a cell: per arc, its revolutions and solution and one array
// per quantity over the kept cells.
std::string arcs_json(const CellulesPage& c) {
  std::string s = "[";
  for (std::size_t k = 0; k < c.valeurs.size(); ++k) {
    const int arc = static_cast<int>(k);
    s += (k ? ",{" : "{") + astro::formater("\"tours\":%d,\"solution\":%d", tours_de_l_arc(arc), solution_de_l_arc(arc));
    for (const GrandeurPage& q : kGrandeurs) {
      s += std::string(",\"") + q.cle + "\":[";
      for (std::size_t m = 0; m < c.n; ++m) {
        if (m) s += ',';
        {
          const double v = c.present[k][m] ? q.lire(c.valeurs[k][m]) : std::numeric_limits<double>::quiet_NaN();
          s += std::isfinite(v) ? nombre(v, q.decimales) : "null";
        }
      }
      s += ']';
    }
    s += '}';
  }
  return s + "]";
}

// The quantities of the page: key, name, unit and decimals of each.
std::string grandeurs_json() {
  std::string s = "[";
  for (const GrandeurPage& q : kGrandeurs)
    s += std::string(s.size() > 1 ? "," : "") + "{\"cle\":" + chaine(q.cle) + ",\"nom\":" + chaine(q.nom) +
         ",\"unite\":" + chaine(q.unite) + astro::formater(",\"decimales\":%d}", q.decimales);
  return s + "]";
}

const char* cle_critere(Critere c) {
  switch (c) {
    case Critere::c3: return "c3_km2_s2";
    case Critere::vinf_arrivee: return "vinf_arrivee_km_s";
    case Critere::dv_total: return "dv_total_km_s";
  }
  return "";
}

// Rank of the kept node nearest to x among nodes x0, x0 + pas, ... (k-th
// kept), within [0, n).
long long rang_proche(double x, double x0, double pas, long long n) {
  const double r = std::round((x - x0) / pas);
  return static_cast<long long>(std::clamp(r, 0.0, static_cast<double>(n - 1)));
}

double jour_julien(astro::DateUtc d) { return d.jj1 + d.jj2; }

// One minimum: its family, criterion, refined dates and quantities, and the
// kept cell nearest to it, [row rank, column rank].
std::string minimum_json(const Etude& e, const Minimum& m, long long k, std::size_t na, std::size_t nb) {
  const DefinitionGrille& d = e.grille.def;
  const double pas = d.pas_j * static_cast<double>(k);
  const long long a = rang_proche(jour_julien(m.depart), jour_julien(d.depart_debut), pas, static_cast<long long>(na));
  const double y = d.par_duree ? astro::ecart_jours(m.depart, m.arrivee) : jour_julien(m.arrivee);
  const double y0 = d.par_duree ? d.duree_min_j : jour_julien(date_arrivee(d, 0, 0));
  const long long b = rang_proche(y, y0, pas, static_cast<long long>(nb));
  std::string s = "{\"famille\":" + chaine(nom_famille(m.famille)) +
                  astro::formater(",\"type\":%d,\"tours\":%d,\"solution\":%d", m.famille.type, m.famille.tours,
                                  m.famille.solution) +
                  ",\"critere\":" + chaine(cle_critere(m.critere)) +
                  ",\"depart\":" + chaine(astro::ecrire_date_minute(m.depart)) +
                  ",\"arrivee\":" + chaine(astro::ecrire_date_minute(m.arrivee)) +
                  ",\"duree_j\":" + nombre(m.duree_j, 3) + astro::formater(",\"cellule\":[%lld,%lld]", a, b);
  for (const GrandeurPage& q : kGrandeurs) s += std::string(",\"") + q.cle + "\":" + nombre(q.lire(m.valeurs), q.decimales);
  return s + "}";
}

}  // namespace

long long pas_eclaircie(long long n_i, long long n_j) {
  long long k = 1;
  while (((n_i + k - 1) / k) * ((n_j + k - 1) / k) > cellules_maximales_page) ++k;
  return k;
}

std::string mot_shell(const std::string& mot) {
  const bool sur = !mot.empty() && std::all_of(mot.begin(), mot.end(), [](unsigned char c) {
    return std::isalnum(c) || std::string_view("-_.,/:=+").find(static_cast<char>(c)) != std::string_view::npos;
  });
  if (sur) return mot;
  std::string s = "'";
  for (char c : mot) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

std::string donnees_page(const Etude& e, const std::vector<Minimum>& minima, const ContextePage& contexte) {
  const Grille& g = e.grille;
  const DefinitionGrille& d = g.def;
  // Arcs per cell count: the bound holds the page's numbers, not only its cells.
  const long long k = pas_eclaircie(g.n_departs * g.arcs_par_cellule, g.n_arrivees);
  const std::vector<long long> is = gardes(g.n_departs, k), js = gardes(g.n_arrivees, k),
                               reseau = gardes(nombre_dates_arrivee(d), k);
  const CellulesPage c = cellules_page(e, is, js);
  const trace::Repere& r = contexte.repere;
  std::string s = "{\"depart\":" + chaine(e.depart.nom) + ",\"arrivee\":" + chaine(e.arrivee.nom);
  s += std::string(",\"par_duree\":") + (d.par_duree ? "true" : "false");
  s += astro::formater(",\"cellules_grille\":%lld,\"lignes\":%zu,\"colonnes\":%zu,\"eclaircie\":%lld",
                       g.n_departs * g.n_arrivees, is.size(), js.size(), k);
  s += ",\"pas_j\":" + nombre(d.pas_j, 9) + ",\"x0\":" + nombre(jour_julien(d.depart_debut), 6) +
       ",\"y0\":" + nombre(d.par_duree ? d.duree_min_j : jour_julien(date_arrivee(d, 0, 0)), 6);
  s += ",\"cadre\":[" + nombre(r.cadre.x, 3) + "," + nombre(r.cadre.y, 3) + "," + nombre(r.cadre.largeur, 3) + "," +
       nombre(r.cadre.hauteur, 3) + "],\"axes\":[" + nombre(r.xmin, 6) + "," + nombre(r.xmax, 6) + "," +
       nombre(r.ymin, 6) + "," + nombre(r.ymax, 6) + "]";
  s += ",\"commande\":" + chaine(contexte.commande) + ",\"mu_soleil\":" + nombre(astro::mu_soleil_km3_s2, 3);
  s += ",\"familles_graphique\":" + tableau(contexte.familles_graphique, chaine);
  s += ",\"dates_depart\":" + tableau(is, [&](long long i) { return chaine(astro::ecrire_date_minute(date_depart(d, i))); });
  s += ",\"dates_arrivee\":" +
       tableau(reseau, [&](long long l) { return chaine(astro::ecrire_date_minute(date_arrivee_reseau(d, l))); });
  s += ",\"etats_depart\":" +
       tableau(is, [&](long long i) { return etat(etat_ecliptique(e.depart, g.jj_depart[static_cast<std::size_t>(i)])); });
  s += ",\"etats_arrivee\":" +
       tableau(reseau, [&](long long l) { return etat(etat_ecliptique(e.arrivee, g.jj_arrivee[static_cast<std::size_t>(l)])); });
  s += ",\"grandeurs\":" + grandeurs_json() + ",\"types\":\"" + c.types + "\"";
  s += ",\"duree_j\":" + tableau(c.duree_j, [](double t) { return std::isfinite(t) ? nombre(t, 3) : std::string("null"); });
  s += ",\"arcs\":" + arcs_json(c);
  s += ",\"minima\":" + tableau(minima, [&](const Minimum& m) { return minimum_json(e, m, k, is.size(), js.size()); });
  return s + "}";
}

}  // namespace porkchop
