#pragma once
// Lock files in the Data folder: one for the running program, one for report runs.
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

namespace fc::data {

enum class LockState {
  Taken,
  Held,      // another live process holds it
  ReadOnly,  // the folder cannot be written, so no lock file can be made
};

struct LockAttempt {
  std::unique_ptr<QLockFile> lock;  // set when taken; released when destroyed
  LockState state = LockState::Held;
};

// Takes the lock file `name` in the Data folder of `home`, retrying for up to
// `waitMs` milliseconds. `waiting` is called before each retry, so a caller can
// say why it waits and keep its window painted. A lock left by a process that
// no longer runs is taken over.
LockAttempt lockInDataFolder(const QString& home, const QString& name, int waitMs,
                             const std::function<void()>& waiting = {});

// Only one running program may write the files of one application folder.
LockAttempt lockHome(const QString& home);

// What to tell the user when the Data folder cannot be written.
QString readOnlyDataMessage(const QString& home);

}  // namespace fc::data
