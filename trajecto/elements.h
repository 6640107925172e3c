// Orbital elements and velocities of the conic found (Bate-Mueller-White 1971,
// ch. 2): true anomalies, velocities from their radial and transverse parts,
// and the orientation from the eccentricity vector and the node line.
#pragma once

namespace trajecto {

// Ellipse of the record (excentricite, a km, phi1, phi2 rad): costeta1,
// sinteta1, costeta2, sinteta2, vitesse1, vitesse2 (km/s), inclinaison,
// longitude, argument (rad) and the vectors AxeW, VectExc, VectNod, radial2,
// orthoradial2.
void dernier_parametre();
// The same for the hyperbola of the record (phi1, phi2 hyperbolic, rad).
void parametres_hyperbole();

}  // namespace trajecto
