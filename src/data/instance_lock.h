#pragma once
// Lock files in the Data folder: one for the running program, one for report runs.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

namespace fc::data {

enum class LockState {
  Taken,
  Held,        // another live process holds it
  Unwritable,  // the folder cannot be written (full disk, read-only), so no lock file can be made
};

struct LockAttempt {
  std::unique_ptr<QLockFile> lock;  // set when taken; released when destroyed
  LockState state = LockState::Held;
  QString path;  // the lock file
};

// How long a run waits for another's lock, and how old a lock whose holder
// cannot be asked must be before it is taken over: FINCASTER_REPORT_WAIT_SECONDS,
// else 120 seconds.
int lockWaitSeconds();

// Takes the lock file `name` in the Data folder of `home`, retrying for up to
// `waitMs` milliseconds. `waiting` is called before each retry, so a caller can
// say why it waits and keep its window painted. A lock left by a process that
// no longer runs is taken over, and so is one whose process cannot be asked
// (written on another machine, or by a machine since renamed) once it is older
// than lockWaitSeconds().
LockAttempt lockInDataFolder(const QString& home, const QString& name, int waitMs,
                             const std::function<void()>& waiting = {});

// Only one running program may write the files of one application folder.
LockAttempt lockHome(const QString& home);

// Who holds the lock of a refused attempt and how to clear it, naming the lock
// file: to be added to the message that tells of the refusal.
QString lockHolderNote(const LockAttempt& attempt);

}  // namespace fc::data
