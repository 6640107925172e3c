// The departure or arrival body named on the command line: a planet of the
// table of planetes.cpp, whose state comes from ERFA's ephemerides
// (ephemerides.cpp), or a small body NOM=a,e,i,Ω,ω,M,ÉPOQUE carried on its
// two-body ellipse around the Sun (elements.cpp).
#include "astro/corps.h"

#include "astro/elements.h"
#include "astro/ephemerides.h"
#include "astro/erreurs.h"
#include "astro/texte.h"

namespace astro {

Corps trouver_corps(std::string_view texte) {
  const std::size_t egal = texte.find('=');
  if (egal != std::string_view::npos) {
    const std::string_view nom = texte.substr(0, egal);
    if (nom.empty()) throw ErreurUsage("corps donné par ses éléments orbitaux sans nom : " +
                                       entre_guillemets(texte));
    const ElementsOrbitaux el = lire_elements(texte.substr(egal + 1));
    return {std::string(nom), nullptr, [el](double jj_tdb) { return etat_elements(el, jj_tdb); }};
  }
  const Planete* planete = chercher_planete(texte);
  if (planete == nullptr)
    throw ErreurUsage("corps inconnu " + entre_guillemets(texte) + " : les corps connus sont " +
                      std::string(liste_noms_planetes()) +
                      ", ou NOM=a,e,i,Ω,ω,M,ÉPOQUE pour un petit corps");
  return {std::string(planete->nom), planete,
          [planete](double jj_tdb) { return etat_planete(*planete, jj_tdb); }};
}

}  // namespace astro
