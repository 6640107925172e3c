// Mission record of the window program: the program-wide variables through
// which the dialogues, the computation and the reports talk to each other.
// Values that a voyage does not recompute keep what the previous voyage left.
// Each field keeps one unit, the one marked beside it: the report shows
// angles in degrees from copies and never rewrites the record.
#pragma once

#include <string>

#include "vecteurs.h"

namespace trajecto {

extern vecteur RayonVecteurDepart;   // P1, km
extern vecteur RayonVecteurArrivee;  // P2, km
extern vecteur AxeI, AxeK;           // (1, 0, 0) and (0, 0, 1), no unit
extern vecteur W;                    // normal of the transfer plane, km²
extern vecteur W12;                  // P1 × P2, km²
extern int Helios;                   // 1: the Sun is the central body
extern int CorpsCentral;             // 0 Earth, 1 Sun, 2 Mars, 3 another planet
extern int Choix_Vol_Long_Court;     // flight type 1..4 (1, 4 short; 2, 3 long)
extern int NTour;                    // complete revolutions, a count
extern char touche;                  // key of the key waits, never examined
extern double Mu;                    // gravitational constant, km³/s²
extern double Lambda;                // √(R1·R2)·cos(Delta/2)/S, no unit
// Requested duration, days (typed in seconds around a body other than the
// Sun, and converted then); taken in seconds only where it is reduced or
// printed in seconds: a conversion there and back may change the last bit.
extern double Delta_T;
extern double DureeMini;             // minimum elliptic duration, days
extern double DureeMiniN;            // minimum with NTour revolutions, days
extern double AlphaNmin;             // alpha of that minimum, rad
extern double Alpha;                 // alpha without revolution, or the hyperbola's gamma, rad
extern double AlphaN;                // alpha of the current solution with revolutions, rad
extern bool SensParcours;            // Z component of W12 positive
extern bool RetourDebut;             // the two points are accepted
extern double R1, R2;                // distances of P1 and P2 from the centre, km
extern double D;                     // chord, km
extern double S;                     // semi-perimeter, km
extern double Angle;                 // rad, 0..π
extern double Delta;                 // transfer angle, rad
extern double phi1, phi2;            // eccentric or hyperbolic anomalies at P1 and P2, rad
extern int cas_de_vol;               // flight case 1..18, 666 for none
// Node line, eccentricity vector, unit normal of the orbit, unit radial and
// transverse vectors at P2: no unit.
extern vecteur VectNod, VectExc, AxeW, radial2, orthoradial2;
extern vecteur vitesse1, vitesse2;   // km/s
extern double a;                     // semi-major axis, km
extern double excentricite;          // no unit
extern double costeta1, sinteta1, costeta2, sinteta2;  // of the true anomalies, no unit
// Inclination, longitude of the ascending node, argument of the perigee, rad.
extern double inclinaison, longitude, argument;
extern double teta1;                 // true anomaly at P1, degrees
extern double rp, ra;                // perigee and apogee distances, km
extern double Nvitesse1, Nvitesse2;  // norms of vitesse1 and vitesse2, km/s
extern std::string chaine_nombre;    // at most 255 characters
extern std::string nom_fichier;      // at most 255 characters
extern std::string nom_depart, nom_arrivee;  // at most 255 characters
extern std::string titre_recap;      // at most 255 characters
extern std::string nom_mission;      // at most 255 characters
extern std::string lignes_calcul[101];  // lines 1..100, at most 85 characters each
extern std::string lignes_recap[101];   // lines 1..100, at most 85 characters each
extern bool ecrire_fichier;
extern int nb_lignes_recap;
extern char encore;

}  // namespace trajecto
