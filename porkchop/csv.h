// The tables of a grid. The grid's table: one row per cell and arc, in the
// order of the departure dates, then of the arrival dates, then of the
// revolutions and solutions; empty cells and arcs above the C3 limit are
// left out, those the minima leave out (the band about 180°, |DLA| above
// its limit) are kept with their transfer angle. Fields: dates UTC to the
// minute, flight time in days (TDB), C3 in km²/s², speeds and Δv in km/s,
// DLA and RLA in degrees (J2000 equator, or the mean equator of the
// departure date), DAP in degrees (the arrival planet's equator of date;
// empty at a small body), transfer angle in degrees. The table of the
// minima: one row per minimum, in the summary's order, with its family, its
// criterion, the same fields and the edges it lies on.
//
// With conventions other than the program's own, a first line starting
// with '#' names them: "# origine barycentre-terre-lune, angles
// equateur-de-date".
#pragma once

#include "porkchop/etude.h"
#include "porkchop/fils.h"
#include "porkchop/minima.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace porkchop {

inline constexpr std::string_view entete_csv =
    "depart_utc,arrivee_utc,duree_j,type,tours,solution,c3_km2_s2,vinf_depart_km_s,dla_deg,"
    "rla_deg,vinf_arrivee_km_s,dv_total_km_s,dap_deg,angle_transfert_deg";

inline constexpr std::string_view entete_csv_minima =
    "type,tours,solution,critere,depart_utc,arrivee_utc,duree_j,c3_km2_s2,vinf_depart_km_s,dla_deg,"
    "rla_deg,vinf_arrivee_km_s,dv_total_km_s,dap_deg,angle_transfert_deg,bords";

// Writes the header line and every row of the study's grid to `f`: the rows
// formatted on this thread, or in blocks on the threads of `groupe` (the
// same bytes for any number).
void ecrire_csv(std::FILE* f, const Etude& etude);
void ecrire_csv(std::FILE* f, const Etude& etude, GroupeDeFils& groupe);

// Writes the header line and one row per minimum to `f`; the edges as the
// keys of cle_bord separated by ';' (empty inside).
void ecrire_csv_minima(std::FILE* f, const Etude& etude, const std::vector<Minimum>& minima);

// The key of a criterion ("c3", "vinf_arrivee", "dv_total") and of an edge
// ("fenetre_depart", "fenetre_arrivee", "bande_180", "fusion_tours",
// "limite_c3", "limite_dla") in the tables and the JSON.
const char* cle_critere(Critere critere);
const char* cle_bord(Bord bord);

// "origine barycentre-terre-lune, angles equateur-de-date": the conventions
// in the words of their options.
std::string texte_conventions(const Conventions& conventions);

}  // namespace porkchop
