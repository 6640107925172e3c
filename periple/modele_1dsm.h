// The MGA-1DSM model of a tour (multiple gravity assists, one deep-space
// manoeuvre per leg): from each body the spacecraft coasts on its Kepler
// orbit for η·T, makes an impulse, then follows the Lambert arc that
// reaches the next body in the remaining (1 − η)·T; each flyby is unpowered,
// set by its pericentre (in planet radii) and the angle γ of its b-plane.
// x = [t0, V∞, u, v, T1 … T(n−1), η1 … η(n−1), rp1 … rp(n−2), γ1 … γ(n−2)]:
// t0 in MJD2000, V∞ in km/s with its direction (u, v) (periple/rencontres.h),
// T in days, γ in rad.
//
// Objective: the counted launch V∞ + the manoeuvres + the arrival's term.
#pragma once

#include "periple/definition.h"

#include <span>

namespace periple {

// The objective of x (x.size() == dimension of the model), the journal
// told of every event: instantiated for SansJournal (the optimiser's call:
// thread-safe, no allocation once each thread has solved one arc) and for
// JournalTour (the full tour), periple/evaluation.h and periple/journal.h.
template <class Journal>
double evaluer_1dsm(const DefinitionTour& d, std::span<const double> x, Journal& journal);

}  // namespace periple
