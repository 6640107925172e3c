// The MGA model of a tour (multiple gravity assists): a Lambert arc without
// revolution between consecutive bodies, and at each intermediate planet a
// powered flyby, the impulse at the pericentre that joins the incoming to
// the outgoing hyperbola, the pericentre set by the turn between them and
// penalised below its limit. x = [t0 (MJD2000), T1 … T(n−1) (days)], the
// encounters at t0, t0 + T1, t0 + T1 + T2, …
//
// Objective: the counted launch v∞ + the flyby impulses + the penalties
// c·(rp_min − rp) + the arrival's term (periple/evaluation.h).
#pragma once

#include "periple/definition.h"

#include <span>

namespace periple {

// The objective of x (x.size() == dimension of the model), the journal
// told of every event: instantiated for SansJournal (the optimiser's call:
// thread-safe, no allocation once each thread has solved one arc) and for
// JournalTour (the full tour), periple/evaluation.h and periple/journal.h.
template <class Journal>
double evaluer_mga(const DefinitionTour& d, std::span<const double> x, Journal& journal);

}  // namespace periple
