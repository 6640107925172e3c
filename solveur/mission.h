// Mission record of the console program: the program-wide variables through
// which the dialogue, the computation and the reports talk to each other.
// All are zero at program start; a new mission overwrites what it sets and
// leaves the rest as the previous mission left it.
#pragma once

#include "operations.h"

namespace solveur {

// Dialogue and control.
extern char encore;            // answer to the restart question
extern int saisie;             // 1: the driver starts without the restart question
extern int compteur;           // 1 once the first name question has been answered
extern char nom;               // first character read after the name question
extern char nom1;              // second character read after it on later missions
extern char azerty;            // 'o'/'O': the reports show the mission name
extern char nom_mission[81];   // mission name: at most 20 characters, UTF-8 (4 bytes each at most)
extern int Helios;             // 1: the Sun is the central body; 0: the Earth
extern int NTour;              // complete revolutions requested, 0..4
extern int SensParcours;       // 1 when (P1 × P2)·K > 0
extern int RetourDebut;        // 1 once the two points are accepted
extern int Choix_Vol_Long_Court;  // flight choice 1..4: short way 1 and 4, long way 2 and 3

// Mission geometry.
extern Vector RayonVecteurDepart;   // P1, km
extern Vector RayonVecteurArrivee;  // P2, km
extern Vector W12;                  // P1 × P2, km²
extern Vector W;                    // normal of the transfer plane, km²
extern Vector AxeI, AxeK;           // unit vectors (1, 0, 0) and (0, 0, 1), no unit
extern double R1, R2;               // |P1|, |P2|, km
extern double Angle;                // angle P1, P2, rad in [0, π]
extern double Delta;                // transfer angle, rad
extern double D;                    // chord P1P2, km
extern double S;                    // semi-perimeter, km
extern double Lambda;               // √(R1·R2)·cos(Delta/2)/S, no unit
extern double Mu;                   // gravitational parameter, km³/s²
extern double Delta_T;              // requested duration, days

// Feasibility and solution selection.
extern double DureeMini;    // smallest duration of the requested flight, days
extern double DureeMiniN;   // minimum duration of an N-revolution ellipse, days
extern double AlphaNmin;    // alpha of that minimum, rad
extern double choix;        // alpha of the solution being computed, rad

// Elliptic solution.
extern double a;              // semi-major axis, km
extern double excentricite;   // no unit
extern double inclinaison;    // degrees
extern double ra, rp;         // apoapsis and periapsis radii, km
extern double longitude;      // ascending node, rad
extern double argument;       // argument of periapsis, rad
extern double M;              // mean anomaly at P1, rad
extern double phi1, phi2;     // eccentric anomalies, rad
extern double teta1, teta2;   // true anomalies, degrees
extern double gamma1, gamma2; // flight-path angles, rad
extern Vector vitesse1, vitesse2;   // km/s
extern double Nvitesse1, Nvitesse2; // km/s
extern int cas_de_vol;        // flight case 1..10

// Hyperbolic solution.
extern double ah;             // semi-major axis, km
extern double excentriciteh;  // no unit
extern double inclinaisonh;   // rad
extern double longitudeh;     // rad
extern double argumenth;      // rad
extern double phi1h, phi2h;   // hyperbolic anomalies, rad
extern double teta1h, teta2h; // true anomalies, rad
extern Vector vitesse1h, vitesse2h;   // km/s
extern double Nvitesse1h, Nvitesse2h; // km/s
extern int cas_de_volh;       // flight case 11..16
extern Vector AxeWh;          // W made a unit vector, no unit
extern double Sol_O_Tourh;    // hyperbolic Lagrange parameter gamma found by the search, no unit
extern double alphah;         // the same gamma, as the hyperbola's geometry takes it, no unit
extern int e1, e2, e3, e4, e5;  // working flags (0 or 1) of the elliptic classification

}  // namespace solveur
