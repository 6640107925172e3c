// A long text written in blocks formatted on the threads of the run: each
// thread formats one block at a time into a buffer of its own, and the
// blocks go out in their order, each as soon as every block before it is
// out, by whichever thread completes that sequence (one at a time), so that
// writing overlaps formatting and the text is the same for any number of
// threads. The buffers are reused from one block to the next.
#pragma once

#include "porkchop/fils.h"
#include "porkchop/texte_csv.h"

#include <functional>
#include <string_view>

namespace porkchop {

// Formats block b = 0 .. n − 1 by former(b, texte) (texte empty when it is
// called) and hands the texts to ecrire in the order of b; ecrire returns
// false on a failure, after which no more block is formatted or written.
// groupe nullptr: everything on the calling thread. An exception thrown by
// former stops the work and is thrown again here.
void ecrire_blocs_en_ordre(long long n, GroupeDeFils* groupe,
                           const std::function<void(long long, TexteCsv&)>& former,
                           const std::function<bool(std::string_view)>& ecrire);

}  // namespace porkchop
