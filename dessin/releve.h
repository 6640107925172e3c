// The values a results file of solveur or trajecto prints for one transfer
// (one mission of solveur, one solution of a trajecto voyage), as read, with
// the line each came from, so that a value found inconsistent can be named.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dessin {

// Which program wrote the file.
enum class Programme { solveur, trajecto };

// A number as printed, with its line (1-based) in the file and the number of
// decimals printed (its precision is half a unit of the last digit).
struct Valeur {
  double v = 0.0;
  int ligne = 0;
  int decimales = 0;
};

struct Vecteur {
  Valeur x, y, z;
};

// One transfer as the file prints it. Units are those of the file: km, km/s,
// degrees, and the duration in the unit named by `duree_en_secondes`.
struct Releve {
  Programme programme = Programme::solveur;
  std::string fichier;          // the file's name, for messages
  int premiere_ligne = 0;       // first line of this mission / voyage
  int numero = 1;               // 1, 2, ... in the file (mission, or voyage solution)
  std::string nom;              // mission name, UTF-8 (may be empty); trajecto: its framed title
  std::string nom_depart, nom_arrivee;  // trajecto: the names of P1 and P2 (solveur: empty)
  std::string corps_central;    // "Terre", "Soleil", "Mars" or the name the file gives
  bool hyperbolique = false;
  int tours = 0;                // complete revolutions of this transfer (0 for a hyperbola)
  int ligne_tours = 0;          // the line that gives them (0: none printed)
  int solution = 0;             // 0 without revolution, else 1 or 2; solveur does not say: 0
  bool vol_long = false;        // the long way round (trajecto: angle > 180°; solveur: "voyage long";
                                // a hyperbola of solveur does not say: false)
  std::optional<bool> mouvement_direct;  // trajecto: W·K >= 0 (sense of the planets / i <= 90°)
  Valeur duree;                 // chosen duration
  bool duree_en_secondes = false;  // trajecto may print seconds; solveur prints days
  std::optional<Valeur> duree_minimale;  // least duration of an ellipse, same unit as `duree`
  Vecteur p1, p2;               // points, km
  std::optional<Valeur> r1, r2; // distances from the focus, km
  Valeur a;                     // semi-major axis, km (as printed, sign included)
  Valeur e;                     // eccentricity
  Valeur i;                     // inclination, deg
  Valeur noeud;                 // longitude of the ascending node ("Longitude vernale"), deg
  Valeur argument_perigee;      // "Argument nodal au perigee", deg
  std::optional<Valeur> rayon_perigee, rayon_apogee;   // km
  // True anomalies, deg, as printed: solveur's ellipse gives both folded
  // into 0..180 (no side of the apse line); trajecto gives only the first,
  // 0..360 for an ellipse, signed for a hyperbola.
  std::optional<Valeur> anomalie_vraie_1, anomalie_vraie_2;
  // Eccentric anomalies, deg, for an ellipse. For a hyperbola the hyperbolic
  // anomaly H: solveur prints |H|·180/π (no sign), trajecto prints H itself,
  // without dimension and signed (then `anomalies_sans_dimension`).
  std::optional<Valeur> anomalie_excentrique_1, anomalie_excentrique_2;
  bool anomalies_sans_dimension = false;
  std::optional<int> cas_de_vol;  // flight case number; none when the file shows none (or 666)
  std::string texte_cas;        // the flight case line as printed, if any
  std::optional<Vecteur> v1, v2;  // velocities, km/s
  std::optional<Valeur> norme_v1, norme_v2;  // their norms, km/s
};

// The name of a results file as messages show it: every control character
// and every byte outside UTF-8 as '?', so that it stays on one line and
// sends nothing to the terminal.
std::string nom_affichable(const std::string& chemin);

// Reads a results file of either program and recognises which it is: its
// transfers in order. A file that cannot be read, or that is not one of
// these programs' results files whole, is refused with astro::ErreurUsage,
// whose French line names the file and the line ("FICHIER, ligne N : ...").
std::vector<Releve> lire_fichier_resultats(const std::string& chemin);

}  // namespace dessin
