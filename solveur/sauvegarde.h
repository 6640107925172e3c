// Results files written so that no fault can damage them: a file of that
// name keeps its former content whole unless the new one is written whole.
#pragma once

#include <string>

namespace solveur {

// What became of one save.
struct Sauvegarde {
  bool reussie = false;          // the new content is in the file, whole
  bool a_la_creation = false;    // failed before writing: the name cannot be opened or made
  bool ancien_conserve = false;  // a file that existed under the name keeps its content
  std::string raison;            // why it failed, in the user's language where the system has it
};

// Writes `contenu` (bytes) under the name `nom`.
//
// A new file, or a regular file of ours with one link, is written to a
// temporary file beside it (same owner, group and mode), flushed to the disk
// and renamed over the name. When that cannot be done (a folder we may not
// write in, a second hard link, a file of another user or another group, a
// symbolic link), the file is written in place under an advisory lock, its
// former content kept in memory and put back when the new one cannot be
// written whole, and first copied whole to a rollback journal
// NAME.XXXXXX.ancien beside the name (when the folder allows it), removed
// once the file is whole again; owner, group, mode and links stay as they
// were. The asynchronous signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT...) are
// held while the disk changes and act once the file is whole. A character
// device (/dev/null, /dev/full) is written as it is. A directory, a named
// pipe, a socket or a block device is refused before anything is written,
// and no open ever blocks. A size limit (RLIMIT_FSIZE) makes the write fail
// with EFBIG, reported like a full disk, once SIGXFSZ is ignored (main does
// it for the whole program). No temporary file is left.
Sauvegarde sauvegarder_fichier(const char* nom, const std::string& contenu);

}  // namespace solveur
