// Mission record of the console program: the program-wide variables declared,
// with their units, in mission.h; all zero at program start.
#include "mission.h"

namespace solveur {

char encore;
int saisie;
int compteur;
char nom;
char nom1;
char azerty;
char nom_mission[81];
int Helios;
int NTour;
int SensParcours;
int RetourDebut;
int Choix_Vol_Long_Court;

Vector RayonVecteurDepart;
Vector RayonVecteurArrivee;
Vector W12;
Vector W;
Vector AxeI, AxeK;
double R1, R2;
double Angle;
double Delta;
double D;
double S;
double Lambda;
double Mu;
double Delta_T;

double DureeMini;
double DureeMiniN;
double AlphaNmin;
double choix;

double a;
double excentricite;
double inclinaison;
double ra, rp;
double longitude;
double argument;
double M;
double phi1, phi2;
double teta1, teta2;
double gamma1, gamma2;
Vector vitesse1, vitesse2;
double Nvitesse1, Nvitesse2;
int cas_de_vol;

double ah;
double excentriciteh;
double inclinaisonh;
double longitudeh;
double argumenth;
double phi1h, phi2h;
double teta1h, teta2h;
Vector vitesse1h, vitesse2h;
double Nvitesse1h, Nvitesse2h;
int cas_de_volh;
Vector AxeWh;
double Sol_O_Tourh;
double alphah;
int e1, e2, e3, e4, e5;

}  // namespace solveur
