// The files a user asks of a tour — its picture (--image), its table of
// events (--csv) and its JSON record (--json) — or of a Pareto front — its
// chart and its table —, checked before any computation and written once
// the tour or the front is known, each whole or not at all
// through the shared writer of trace/fichier.h (a temporary file beside the
// target, renamed over it). The same for a tour given with --evaluer and for
// the best tour of a search.
#pragma once

#include <cstdio>
#include <span>
#include <string>

namespace periple {

class Probleme;
struct Tour;
struct ResultatPareto;

// The names of the files asked; an empty name asks for no file.
struct Sorties {
  std::string image;  // .png, .svg or .pdf: the tour, or the Pareto front
  std::string csv;    // the tour's events, or the front's points
  std::string json;   // a tour only
};

// Refuses, before any computation, what cannot be written: a picture whose
// extension is not .png, .svg or .pdf, two outputs naming the same file, a
// target that is a folder, a FIFO or a device, or that lies in a folder that
// does not exist or may not be written. Throws astro::ErreurUsage, one French
// line naming the file.
void verifier_sorties(const Sorties& sorties);

// Writes every file asked of the tour of x (evaluable) in the order image,
// CSV, JSON. A file that fails is reported on `messages` as one line
// "periple : impossible d'écrire « CHEMIN » : RAISON" and the others are
// still written. Returns 0 when all were written, 1 otherwise.
int ecrire_sorties(const Sorties& sorties, const Probleme& probleme, std::span<const double> x, const Tour& tour,
                   std::FILE* messages);

// The same for a Pareto front (not empty): its chart (--image), then its
// table (--csv).
int ecrire_sorties_front(const Sorties& sorties, const Probleme& probleme, const ResultatPareto& front,
                         std::FILE* messages);

}  // namespace periple
