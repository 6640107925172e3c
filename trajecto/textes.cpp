// Fixed explanatory texts of the window program, one entry per line: the
// preliminaries on how directions are read (sweep of the radius vector,
// inclination from the sign of h.K, the angular momentum on the polar axis),
// the description of the flight cases 1 to 18 and the reminder.
//
// Every text is kept exactly as the program has always written it, however
// odd it looks: "Donc,la", "Après Apogée", the row of M- written twice, the
// double blanks of "CAS 10 Ellipse  :" and "Hyperbole  :", the unbalanced
// quotes around "tir vers l'Est", and "Angle>189°" on the screen. They are
// deliberate, not typos to correct: screens and results files depend on them.
#include "textes.h"

#include <cstddef>

namespace trajecto {

const std::vector<std::string>& texte_preliminaires() {
  static const std::vector<std::string> lignes = {
      "",
      "  ************************* PRELIMINAIRES **************************",
      "  Ce logiciel résout le PROBLEME DE LAMBERT dans tout type de ",
      "  repères: Géocentriques équatoriaux...,Héliocentriques Ecliptiques... ",
      "  Géocentrique écliptique..., Planétocentriques.., Cartésien en géométrie",
      "  pure etc...Dès lors les notions de \"tir vers l'Est\",\" vers l'Ouest",
      "  peuvent ne plus avoir de sens général, suivant le repère choisi.",
      "",
      "  Donc,la logique laisse l'utilisateur interpréter les résultats",
      "  basés sur un balayage du rayon vecteur et l'inclinaison orbitale i",
      "  déduite du signe du produit scalaire h.K",
      "      VOL COURT ( balayage du rayon vecteur<=180°)",
      "      VOL LONG ( balayage du rayon vecteur>=180°)",
      "      INCLINAISON <=90° <---> h.K>0",
      "           * Vers l'Est en géocentrique équatorial",
      "           * Sens des planètes en héliocentrique écliptique",
      "           * Sens à interpréter pour les autres types de repères",
      "      INCLINAISON >90° <---> h.K<0 ",
      "           * Vers l'Ouest en géocentrique équatorial",
      "           * Sens contraire des planètes en héliocentrique écliptique",
      "           * Sens à interpréter pour les autres types de repères",
      "",
      "  ******** Appuyez sur une touche pour effacer et continuer ********* "};
  return lignes;
}

namespace {

// Row of the description (from 1) that defines G+ and G-: the screen reads
// "Angle>189°" there (deliberately), the results file "Angle>180°".
constexpr std::size_t rang_angle_g_plus = 9;

}  // namespace

// Screen form: the angle of the G+ row reads 189 degrees.
const std::vector<std::string>& description_cas_ecran() {
  static const std::vector<std::string> lignes = {
      " --------------------------------------------------------",
      "",
      "                   DESCRIPTION DES CAS DE VOL",
      "  CONVENTIONS ( Redondantes ):",
      "     P- <--> Avant périgée   P+ <--> Après périgée ",
      "     A- <--> Avant apogée    A+ <--> Après Apogée ",
      "     M- <--> Montée          D  <--> Descente",
      "     M- <--> Montée          D  <--> Descente",
      "     G+ <--> Angle>189°      G- <--> Angle<180°",
      "     CAS 1 Ellipse :R1<R2 G- Départ M & P+, Arrivée M & A- ",
      "     CAS 2 Ellipse :R1<R2 G- Départ M & P+, Arrivée D & P- & A+ ",
      "     CAS 3 Ellipse :R1<R2 G+ Départ M & P+, Arrivée D & P- & A+ ",
      "     CAS 4 Ellipse :R1<R2 G- Départ D & P-, Arrivée D & P- & A+ ",
      "     CAS 5 Ellipse :R1<R2 G- Départ D & P-, Arrivée M & P+ & A- ",
      "     CAS 6 Ellipse :R1>R2 G- Départ M & P+, Arrivée D & P- & A+ ",
      "     CAS 7 Ellipse :R1>R2 G- Départ D & A+, Arrivée D & P- ",
      "     CAS 8 Ellipse :R1>R2 G+ Départ M & P+ & A-, Arrivée M & P+ & A-",
      "     CAS 9 Ellipse :R1>R2 G+ Départ D & A+ & P-, Arrivée M & P+ & A- ",
      "     CAS 10 Ellipse  :R1>R2 G- Départ D & A+ & P-, Arrivée D & P- & A+ ",
      "     CAS 11 Ellipse :R1>R2 G- Départ M & P+ & A-, Arrivée D & A+ & P- ",
      "     CAS 12 Ellipse :R1<R2 G- Départ M & P-, Arrivée M & A- ",
      "     CAS 13 Hyperbole  :R1<R2 G+ Départ D & P-, Arrivée M & P+",
      "     CAS 14 Hyperbole  :R1>R2 G- Départ D & P-, Arrivée D & P-",
      "     CAS 15 Hyperbole  :R1>R2 G- Départ D & P-, Arrivée M & P+",
      "     CAS 16 Hyperbole  :R1>R2 G+ Départ D & P-, Arrivée M & P+",
      "     CAS 17 Hyperbole  :R1<R2 G- Départ M & P+, Arrivée M & P+",
      "     CAS 18 Hyperbole  :R1<R2 G- Départ D & P-, Arrivée M & P+"};
  return lignes;
}

// File form: the screen form with the G+ row reading 180 degrees, closed by
// a line of 60 o between two one-space lines.
const std::vector<std::string>& description_cas_fichier() {
  static const std::vector<std::string> lignes = [] {
    std::vector<std::string> fichier = description_cas_ecran();
    fichier[rang_angle_g_plus - 1] = "     G+ <--> Angle>180°      G- <--> Angle<180°";
    fichier.insert(fichier.end(),
                   {" ", "     oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo", " "});
    return fichier;
  }();
  return lignes;
}

const std::vector<std::string>& rappel_preliminaires() {
  static const std::vector<std::string> lignes = {
      "  ******************** RAPPEL DES PRELIMINAIRES *********************",
      "",
      "  Le logiciel résout le PROBLEME DE LAMBERT dans tout type de ",
      "  repères: Géocentriques équatoriaux...,Héliocentriques Ecliptiques... ",
      "  Géocentrique écliptique, Planétocentriques, Cartésien en géométrie",
      "  pure etc...Dès lors les notions de \"tir vers l'Est\",\" vers l'Ouest",
      "  peuvent ne plus avoir de sens général suivant le repère choisi.",
      "",
      "  Donc, la logique laisse l'utilisateur interpréter les résultats",
      "  basés sur un balayage du rayon vecteur et l'inclinaison orbitale i",
      "  liée par le produit scalaire h.K",
      "      VOL COURT ( balayage du rayon vecteur<=180°)",
      "      VOL LONG ( balayage du rayon vecteur>=180°)",
      "      INCLINAISON <=90° :",
      "           Vers l'Est en géocentrique équatorial",
      "           Sens des planètes en héliocentrique écliptique",
      "           A interpréter pour les autres types de repères",
      "      INCLINAISON >90° :",
      "           Vers l'Ouest en géocentrique équatorial",
      "           Sens contraire des planètes en héliocentrique écliptique",
      "           A interpréter pour les autres types de repères",
      ""};
  return lignes;
}

}  // namespace trajecto
