// The table of a tour's events as CSV (RFC 4180, LF line ends): a header,
// then one row per event in the order of the tour — departure, each
// deep-space manoeuvre, each flyby, arrival. Dates as AAAA-MM-JJTHH:MM on
// the UTC calendar and as MJD2000 days; states heliocentric on the axes of
// the ecliptic and equinox of J2000. A field that does not apply to the
// event is empty; numbers have fixed decimals and a dot, whatever the
// locale: 6 for days and km/s, 3 for km, 4 for degrees.
#pragma once

#include "periple/tour.h"

#include <string>
#include <string_view>

namespace periple {

inline constexpr std::string_view entete_csv =
    "evenement,date_utc,mjd2000,corps,dv_km_s,vinf_entree_km_s,vinf_sortie_km_s,altitude_km,"
    "rayon_pericentre_km,angle_deviation_deg,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s";

// The name of an event type in the table and in the JSON record: depart,
// manoeuvre, survol, arrivee.
std::string_view nom_evenement(TypeEvenement type);

// `valeur` with `decimales` digits after the dot (std::to_chars, so that no
// locale can give a comma); a value that rounds to zero is written without
// a sign.
std::string decimales(double valeur, int decimales);

// A text field of the table: as it is, or between double quotes (each quote
// doubled) when it holds a comma, a quote or a line end.
std::string champ_texte(std::string_view texte);

// The whole table of the tour's events, header included.
std::string texte_csv(const Tour& tour);

}  // namespace periple
