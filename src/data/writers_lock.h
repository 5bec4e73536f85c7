#pragma once
// Writers of the main database and a restore take turns, through one lock file
// in the database's folder, ".writers.lock". Writers hold it shared, so they
// never keep one another out; a restore holds it alone, so no write can land in
// the file it is about to replace, there to be lost. The lock is the kernel's
// (flock): it ends with its holder, even a killed one, so it is never left
// behind and never has to expire.
#include <QString>
#include <functional>
#include <memory>

namespace fc::data {

enum class Turn { Write, Restore };

class DatabaseTurn {
 public:
  // Takes the turn on the folder of the database file `databasePath`, waiting
  // up to lockWaitSeconds() for the other kind to finish. `waiting` is called
  // when the wait begins and then about ten times a second. A process that
  // already holds a turn there shares it for its nested writes. Throws DbError
  // saying what runs, naming the lock file, when the wait runs out.
  DatabaseTurn(const QString& databasePath, Turn turn, const std::function<void()>& waiting = {});
  ~DatabaseTurn();
  DatabaseTurn(const DatabaseTurn&) = delete;
  DatabaseTurn& operator=(const DatabaseTurn&) = delete;

  struct Held;

 private:
  std::shared_ptr<Held> held_;
};

// The lock file that guards the database file `databasePath`.
QString writersLockPath(const QString& databasePath);

}  // namespace fc::data
