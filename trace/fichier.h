// Output files of the mission-planning programs, written whole or not at
// all. The bytes go to a temporary file created beside the target (same
// folder, so that the final rename is atomic), which is flushed, synced to
// the disk and only then renamed over the target. A symbolic link is written
// through: the target is the end of its chain, the link stays a link. A
// target whose hard links or owner a rename would change (more than one
// link, or an owner or group the process cannot give back to a new file) is
// overwritten in place instead, from the complete and synced temporary copy,
// with the catchable signals held until the copy is whole and the temporary
// copy removed. Any failure removes the temporary file, leaves an existing
// target as it was and is reported as astro::ErreurExecution, one French
// line:
//   impossible d'écrire « CHEMIN » : RAISON
//   impossible de remplacer « CHEMIN » : RAISON   (the final rename failed)
// the name quoted by astro::entre_guillemets, the reason by raison_systeme.
// The one exception: an in-place copy that fails once it has begun to change
// the target (an I/O error) keeps the complete temporary copy and names it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace trace {

// The reason of a failed system call (an errno value) in French for the
// failures of writing a file (full disk, size limit, quota, permission,
// read-only file system, missing folder, name too long...); the system's own
// text for the others.
std::string raison_systeme(int erreur);

// Checks, before any computation, that `chemin` can be written: a name
// within the system's limits (PATH_MAX for the whole, the folder's
// _PC_NAME_MAX for its last component), not a folder, a FIFO or a device, in
// a folder that exists and may be written, through its symbolic links; a
// file to be overwritten in place (see FichierSortie) must itself be
// writable. Throws astro::ErreurUsage "ROLE « CHEMIN » ..." saying why not
// (`role` names the file for the user: "fichier CSV", "image").
void verifier_fichier_ecrivable(const std::string& chemin, const std::string& role);

// One output file being written. Its bytes go to a new hidden file
// ".NOM.PID.N" in the folder of the target (the end of the chain of
// symbolic links that starts at `chemin`), created exclusively (never
// through an existing name or link) with mode 0666 less the umask, or the
// mode and owner of the file it replaces; NOM is the target's name, cut at a
// character boundary when the whole would not fit in the folder's
// _PC_NAME_MAX. terminer() syncs it and renames it over the target, or, for
// a target with several hard links or an owner that cannot be given back,
// copies it into the target in place (see terminer()). Destroyed without
// terminer(), or after any failure, it removes the temporary file and leaves
// the target as it was. While it exists, SIGINT, SIGTERM, SIGHUP and
// SIGQUIT first remove the temporary file, then take their previous course
// (the program's own handler, or the default action); a signal the program
// ignores stays ignored.
class FichierSortie {
 public:
  // Creates the temporary file. Throws astro::ErreurExecution when the
  // target is a folder or not a regular file (FIFO, device), or when no
  // file can be created in its folder.
  explicit FichierSortie(const std::string& chemin);
  ~FichierSortie();
  FichierSortie(const FichierSortie&) = delete;
  FichierSortie& operator=(const FichierSortie&) = delete;

  const std::string& chemin() const { return chemin_; }
  int descripteur() const { return descripteur_; }

  // Writes all `longueur` bytes, retried after interruptions and short
  // writes. False once any write has failed: the first failure is kept and
  // terminer() reports it.
  bool ecrire(const void* octets, std::size_t longueur);

  // Keeps `erreur` (an errno value) as the failure of a write made outside
  // ecrire() (standard output functions, a stopped drawing), unless one is
  // already kept; every later write fails.
  void noter_erreur(int erreur);

  // Throws the write failure kept so far, if any, the temporary file
  // removed first.
  void verifier_ecriture();

  // Removes the temporary file now (the content failed elsewhere, as a
  // drawing may); the file at `chemin` stays as it was.
  void abandonner();

  // Syncs the file to the disk and puts it at the target: renamed over it,
  // the folder synced; or, in place, with SIGINT, SIGTERM, SIGHUP and
  // SIGQUIT held (blocked in this thread; their handler, run by another
  // thread, waits for the copy to end): the
  // folder synced so that the complete copy survives a power loss, the
  // target grown to the new size first (so that a full disk or a size limit
  // fails before any old byte is overwritten), the copy written over it,
  // cut to the new size and synced, the temporary copy removed; a signal
  // held meanwhile then takes its course. Throws astro::ErreurExecution
  // with the first failure met.
  void terminer();

  // True when terminer() overwrites the target in place (hard links, or an
  // owner that cannot be given back).
  bool en_place() const { return en_place_; }

 private:
  [[noreturn]] void echouer(const char* verbe, int erreur);
  void renommer();
  void copier_en_place();
  [[noreturn]] void garder_la_copie(int erreur);

  std::string chemin_;        // the name the user gave, as messages quote it
  std::string dossier_cible_; // folder of the target, links followed
  std::string nom_cible_;     // last component of the target
  std::string temporaire_;    // name of the temporary file in that folder
  // The target's folder, where every name is looked up; closed with this
  // object, even when its constructor fails.
  struct Dossier {
    int fd = -1;
    ~Dossier();
  } dossier_;
  int descripteur_ = -1;
  int erreur_ = 0;   // errno of the first failed write, 0 while all went well
  int place_ = -1;   // slot of the temporary file for the signal handler
  bool en_place_ = false;
  bool termine_ = false;
};

// Writes a file through `ecrire`, which prints to it with the C standard
// output functions, through a FichierSortie: written whole and renamed over
// `chemin`, or not at all. Throws astro::ErreurExecution naming the file and
// the reason when anything fails; an exception thrown by `ecrire` removes the
// temporary file and goes on.
void ecrire_fichier(const std::string& chemin, const std::function<void(std::FILE*)>& ecrire);

}  // namespace trace
