// Mission record of the window program: the definitions of the variables
// that mission.h declares, with their units.
#include "mission.h"

namespace trajecto {

// Storage for the one record the program shares; nothing is computed or reset here. Objects at
// namespace scope without an initializer are zeroed before main runs, so before the first voyage
// the numbers are 0, the flags false and the texts empty.
vecteur RayonVecteurDepart;
vecteur RayonVecteurArrivee;
vecteur AxeI, AxeK;
vecteur W;
vecteur W12;
int Helios;
int CorpsCentral;
int Choix_Vol_Long_Court;
int NTour;
char touche;
double Mu;
double Lambda;
double Delta_T;
double DureeMini;
double DureeMiniN;
double AlphaNmin;
double Alpha;
double AlphaN;
bool SensParcours;
bool RetourDebut;
double R1, R2;
double D;
double S;
double Angle;
double Delta;
double phi1, phi2;
int cas_de_vol;
vecteur VectNod, VectExc, AxeW, radial2, orthoradial2;
vecteur vitesse1, vitesse2;
double a;
double excentricite;
double costeta1, sinteta1, costeta2, sinteta2;
double inclinaison, longitude, argument;
double teta1;
double rp, ra;
double Nvitesse1, Nvitesse2;
std::string chaine_nombre;
std::string nom_fichier;
std::string nom_depart, nom_arrivee;
std::string titre_recap;
std::string nom_mission;
// 101 elements so that a line number from 1 to 100 is the index itself; element 0 holds no line.
std::string lignes_calcul[101];
std::string lignes_recap[101];
bool ecrire_fichier;
int nb_lignes_recap;
char encore;

}  // namespace trajecto
