/*
 * Commands that act on the application folder and its main database as a whole. `init` and
 * `sample` run inside withMainDatabase, which makes the database first when it is missing.
 * `backup` and `restore` copy the whole desk file directly. Both hand over to the row commands of
 * firm_commands when a server database is chosen or their options ask for rows. Restore first
 * takes the folder's lock, so it never replaces the file while the program has the folder open.
 */
#include "cli/desk_commands.h"

#include <QDir>
#include <QFileInfo>

#include "cli/firm_commands.h"
#include "data/backup.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/folder_access.h"
#include "data/instance_lock.h"
#include "data/protected_path.h"
#include "data/sample_company.h"

namespace fc::cli {

int initCommand(const data::HomeChoice& home, const Command&) {
  return withMainDatabase(home, [&](const QSqlDatabase&, const data::MainDatabase& main) {
    out() << "Application folder: " << QDir::toNativeSeparators(home.folder) << "\n";
    // On a server, main.path is printed as given, with no native separators and no template note.
    if (serverDatabase()) {
      out() << "Firm database: " << main.path << " (on the server, up to date)\n";
      return 0;
    }
    out() << "Main database: " << QDir::toNativeSeparators(main.path)
          << (main.copiedTemplate ? " (created from the template)" : " (already present)") << "\n";
    return 0;
  });
}

// Adds the sample company the program offers on its first start.
int sampleCommand(const data::HomeChoice& home, const Command&) {
  return withMainDatabase(home, [](const QSqlDatabase& db, const data::MainDatabase&) {
    const int cmpno = data::addSampleCompany(db);
    const std::optional<data::Company> c = data::CompanyTable(db).find(cmpno);
    out() << "Sample company " << cmpno << ": " << (c ? c->cmpname : QString()) << "\n";
    return 0;
  });
}

// The same copy the backup screen makes; a failure leaves an earlier backup at
// the target as it was.
int backupCommand(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  QString target = command.arguments.first();
  // A folder given as the target gets the file name VAVOR.mdb inside it, so "D:\Backups" becomes
  // "D:\Backups\VAVOR.mdb". This is done before the hand-over, so a row backup gets the completed
  // path too.
  if (QFileInfo(target).isDir()) target = QDir(target).filePath(QStringLiteral("VAVOR.mdb"));
  // A server, or one company, is copied row by row into a new desk file.
  if (serverDatabase() || !command.option("--company").isNull()) return rowBackupCommand(home, command, target);
  const QString main = data::resolvePath(home.folder, QLatin1String(data::kMainDatabase));
  try {
    // The protected-path check comes before the source check, so one of the program's own files is
    // refused even when there is nothing to back up. Both refusals are thrown as DbError so that
    // one catch prints them with the same prefix and exit status 1.
    if (data::isProtectedPath(home.folder, target)) throw data::DbError(data::protectedPathMessage(target));
    if (!QFileInfo::exists(main))
      throw data::DbError(QStringLiteral("There is no database to back up at %1.").arg(QDir::toNativeSeparators(main)));
    data::backupDatabase(main, target);
  } catch (const data::DbError& e) {
    err() << "Disk Not Ready.. " << e.message() << "\n";
    err().flush();
    return 1;
  }
  out() << "Backup: " << QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()) << "\n";
  out().flush();
  return 0;
}

// Replaces the main database with a checked copy of SOURCE, keeping the old one;
// never while the program has the folder open.
int restoreCommand(const data::HomeChoice& home, const Command& command) {
  if (command.arguments.isEmpty()) return usage();
  // Any option at all, not only --company, sends the restore to the row restore; a whole-file desk
  // restore takes none.
  if (serverDatabase() || !command.given.isEmpty()) return rowRestoreCommand(home, command);
  // Without the folder's lock the restore is refused. An unwritable folder and a folder held by a
  // running program get different messages.
  const data::LockAttempt lock = data::lockHome(home.folder);
  if (!lock.lock) {
    err() << (lock.state == data::LockState::Unwritable
                  ? data::unwritableDataMessage(home.folder)
                  : QStringLiteral("Fincaster is running on %1. Close it first, or restore from its Backup & "
                                   "Restore screen. %2")
                        .arg(QDir::toNativeSeparators(home.folder), data::lockHolderNote(lock)))
          << "\n";
    err().flush();
    return 1;
  }
  try {
    // told makes the waiting note appear once, however often restoreDatabase calls back.
    bool told = false;
    const data::RestoreResult r = data::restoreDatabase(home.folder, command.arguments.first(), {}, [&told] {
      if (told) return;
      told = true;
      err() << "Waiting for the programs writing to the database to finish…\n";
      err().flush();
    });
    out() << "Restore of Database Completed\n";
    // An empty safetyCopy means no earlier copy was kept, and the line is left out.
    if (!r.safetyCopy.isEmpty()) out() << "Previous data kept in: " << QDir::toNativeSeparators(r.safetyCopy) << "\n";
    out().flush();
    return 0;
  } catch (const data::DbError& e) {
    err() << e.message() << "\n";
    err().flush();
    return 1;
  }
}

}  // namespace fc::cli
