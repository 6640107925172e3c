// Transfers of the kept results files of both programs, written out by hand
// as the reader gives them (values, decimals and lines), for the tests of
// the geometry and of the picture.
#pragma once

#include "releve.h"

namespace dessin::essais {

inline Valeur val(double v, int decimales, int ligne) { return Valeur{v, ligne, decimales}; }

// solveur, geo.txt: 7000 km on X to 42164 km on Y around the Earth, short way.
inline Releve geo() {
  Releve r;
  r.programme = Programme::solveur;
  r.fichier = "geo.txt";
  r.premiere_ligne = 1;
  r.nom = "Transfert GEO";
  r.corps_central = "Terre";
  r.duree = val(0.3, 6, 49);
  r.p1 = {val(7000, 1, 21), val(0, 1, 22), val(0, 1, 23)};
  r.p2 = {val(0, 1, 27), val(42164, 1, 28), val(0, 1, 29)};
  r.r1 = val(7000, 1, 69);
  r.r2 = val(42164, 1, 70);
  r.a = val(24799.4, 1, 33);
  r.e = val(0.871765, 6, 35);
  r.i = val(0, 3, 37);
  r.rayon_apogee = val(46418.6, 1, 39);
  r.rayon_perigee = val(3180.2, 1, 41);
  r.noeud = val(0, 0, 43);
  r.argument_perigee = val(99.9, 1, 45);
  r.anomalie_excentrique_1 = val(34.582, 3, 53);
  r.anomalie_excentrique_2 = val(216.563, 3, 55);
  r.anomalie_vraie_1 = val(99.884, 3, 57);
  r.anomalie_vraie_2 = val(170.116, 3, 59);
  r.cas_de_vol = 2;
  r.texte_cas = "Cas de vol 2: ellipse, R1<R2, P1 montant et P2 descendant, delta<90 deg";
  return r;
}

// solveur, hyper.txt: the same points in 0.01 day, a hyperbola.
inline Releve hyperbole() {
  Releve r = geo();
  r.fichier = "hyper.txt";
  r.nom = "Survol";
  r.hyperbolique = true;
  r.duree = val(0.01, 6, 46);
  r.p1 = {val(7000, 1, 22), val(0, 1, 23), val(0, 1, 24)};
  r.p2 = {val(0, 1, 28), val(42164, 1, 29), val(0, 1, 30)};
  r.r1 = val(7000, 1, 62);
  r.r2 = val(42164, 1, 63);
  r.a = val(166.2, 1, 34);
  r.e = val(42.680598, 6, 36);
  r.i = val(0, 3, 38);
  r.rayon_apogee.reset();
  r.rayon_perigee = val(6928.0, 1, 40);
  r.noeud = val(0, 3, 42);
  r.argument_perigee = val(8.322, 3, 44);
  r.anomalie_excentrique_1 = val(8.157, 3, 50);
  r.anomalie_excentrique_2 = val(141.651, 3, 52);
  r.anomalie_vraie_1 = val(8.322, 3, 54);
  r.anomalie_vraie_2 = val(81.678, 3, 56);
  r.cas_de_vol = 12;
  r.texte_cas = "Cas de vol 12: hyperbole, R1<R2, P1 montant et P2 infini, delta<90 deg";
  return r;
}

// solveur, sol1.txt: 7000 km to 8000 km around the Earth in two revolutions.
inline Releve deux_tours_solveur() {
  Releve r = geo();
  r.fichier = "sol1.txt";
  r.nom = "Deux tours";
  r.tours = 2;
  r.solution = 1;
  r.p2 = {val(0, 1, 27), val(8000, 1, 28), val(0, 1, 29)};
  r.r2 = val(8000, 1, 70);
  r.a = val(9456.2, 1, 33);
  r.e = val(0.815622, 6, 35);
  r.rayon_apogee = val(17169.0, 1, 39);
  r.rayon_perigee = val(1743.5, 1, 41);
  r.argument_perigee = val(132.2, 1, 45);
  r.anomalie_vraie_1 = val(132.191, 3, 57);
  r.anomalie_vraie_2 = val(137.809, 3, 59);
  return r;
}

// trajecto, resultats.txt of the two-revolution voyage around the Sun,
// first solution: an inclined plane (P2 off the ecliptic).
inline Releve deux_tours_trajecto() {
  Releve r;
  r.programme = Programme::trajecto;
  r.fichier = "resultats.txt";
  r.premiere_ligne = 1;
  r.nom = "Deux tours";
  r.corps_central = "Soleil";
  r.tours = 2;
  r.solution = 1;
  r.duree = val(1100, 3, 13);
  r.p1 = {val(149597870, 2, 17), val(0, 2, 18), val(0, 2, 19)};
  r.p2 = {val(-40000000, 2, 21), val(170000000, 2, 22), val(10000000, 2, 23)};
  r.r1 = val(149597870, 2, 27);
  r.r2 = val(174928556.85, 2, 28);
  r.a = val(161228418.26, 2, 38);
  r.e = val(0.61764, 5, 39);
  r.noeud = val(0, 3, 40);
  r.argument_perigee = val(237.331, 3, 41);
  r.i = val(3.366, 3, 42);
  r.anomalie_vraie_1 = val(122.669, 3, 43);
  r.cas_de_vol = 2;
  r.texte_cas = "VOYAGE ELLIPTIQUE: CAS DE VOL N°   2";
  return r;
}

// trajecto, its hyperbolic voyage around the Earth (inclined 18.4°).
inline Releve hyperbole_trajecto() {
  Releve r;
  r.programme = Programme::trajecto;
  r.fichier = "resultats.txt";
  r.premiere_ligne = 1;
  r.nom = "Hyperbole";
  r.corps_central = "Terre";
  r.hyperbolique = true;
  r.duree = val(1200, 1, 13);
  r.duree_en_secondes = true;
  r.p1 = {val(7000, 2, 17), val(0, 2, 18), val(0, 2, 19)};
  r.p2 = {val(-2000, 2, 21), val(12000, 2, 22), val(4000, 2, 23)};
  r.r1 = val(7000, 2, 27);
  r.r2 = val(12806.25, 2, 28);
  r.rayon_perigee = val(6524, 0, 31);
  r.a = val(5388.48, 2, 38);
  r.e = val(2.21064, 5, 39);
  r.noeud = val(0, 3, 40);
  r.argument_perigee = val(25.692, 3, 41);
  r.i = val(18.435, 3, 42);
  r.anomalie_vraie_1 = val(-25.692, 3, 43);
  r.cas_de_vol = 18;
  r.texte_cas = "VOYAGE HYPERBOLIQUE: CAS DE VOL  N°  18";
  return r;
}

}  // namespace dessin::essais
