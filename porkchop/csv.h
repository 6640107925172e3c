// The table of a grid: one row per cell and arc, in the order of the
// departure dates, then of the arrival dates, then of the revolutions and
// solutions; empty cells and arcs above the C3 limit are left out. Fields:
// dates UTC to the minute, flight time in days (TDB), C3 in km²/s², speeds
// and Δv in km/s, DLA and RLA in degrees (J2000 equator).
#pragma once

#include "porkchop/etude.h"

#include <cstdio>
#include <string_view>

namespace porkchop {

inline constexpr std::string_view entete_csv =
    "depart_utc,arrivee_utc,duree_j,type,tours,solution,c3_km2_s2,vinf_depart_km_s,dla_deg,"
    "rla_deg,vinf_arrivee_km_s,dv_total_km_s";

// Writes the header line and every row of the study's grid to `f`.
void ecrire_csv(std::FILE* f, const Etude& etude);

}  // namespace porkchop
