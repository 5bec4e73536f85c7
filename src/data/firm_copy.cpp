/*
 * Copies companies between a server connection and desk database files. Each public function reads
 * its source either under a ReadTransaction or from a private temporary copy, and makes its writes
 * inside one transaction that commits only after every row is copied. Name clashes are judged on
 * trimmed, case-folded names through nameKey. A clashing company is refused with DuplicateNames or
 * given a free name by renamedForCopy. Firm-wide tables travel in groups built by firmWideGroups,
 * a table followed by the tables that reference it.
 */
#include "data/firm_copy.h"

#include <QDir>
#include <QSqlError>
#include <QTemporaryDir>

#include "data/backup.h"
#include "data/company_copy.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/scoped_connection.h"
#include "data/transaction.h"

namespace fc::data {

namespace {

// A desk file: `plain` opens a file just made from the schema as it is;
// otherwise it is opened as the program opens its database (checked, brought
// up to date).
ScopedConnection openFile(const QString& path, bool plain) {
  // Each file gets its own connection name, so several can be open at once.
  const QString name = uniqueConnectionName("copy-");
  if (!plain) {
    ConnectionSettings s;
    s.path = path;
    s.connectionName = name;
    return ScopedConnection(s);
  }
  // A freshly made file is opened straight as a SQLite connection, with no check or upgrade, since
  // it holds only the schema just written.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(path);
  if (!db.open()) {
    // The reason is read before the handle is dropped. The handle is then released so that
    // closeDatabase does not meet a live copy of the connection.
    const QString why = sqlProblem(db.lastError());
    db = QSqlDatabase();
    closeDatabase(name);
    throw DbError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why));
  }
  return ScopedConnection(name, db);
}

QString nameKey(const QString& name) {
  // For example, " Acme Ltd" and "ACME LTD" give the same key.
  return name.trimmed().toCaseFolded();
}

bool taken(const QStringList& names, const QString& name) {
  for (const QString& n : names)
    if (nameKey(n) == nameKey(name)) return true;
  return false;
}

std::vector<CompanyName> companiesNamed(const QSqlDatabase& db, const QString& name) {
  std::vector<CompanyName> out;
  for (const CompanyName& c : CompanyTable(db).names())
    if (nameKey(c.cmpname) == nameKey(name)) out.push_back(c);
  return out;
}

QStringList allNames(const QSqlDatabase& db) {
  QStringList out;
  for (const CompanyName& c : CompanyTable(db).names()) out << c.cmpname;
  return out;
}

// The firm-wide tables in groups that go together: a table and those whose
// rows refer to it (a loan and its schedule, a profile and its values).
std::vector<std::vector<const TableDef*>> firmWideGroups() {
  std::vector<std::vector<const TableDef*>> groups;
  for (const TableDef* t : firmWideTables()) {
    // A referencing table joins the group headed by the table it references; it is never a group
    // of its own. It finds a group only if that table came earlier in firmWideTables().
    if (t->references) {
      for (auto& g : groups)
        if (QLatin1String(g.front()->name) == QLatin1String(t->references)) g.push_back(t);
      continue;
    }
    groups.push_back({t});
  }
  return groups;
}

}  // namespace

std::vector<CopiedCompany> backupToFile(const QSqlDatabase& from, const QString& target, std::optional<int> cmpno) {
  // All reads of `from`, the company list here and the rows copied in the callback, come from this
  // one snapshot.
  const ReadTransaction snapshot(from);
  std::vector<CopiedCompany> written;
  if (cmpno) {
    const std::optional<Company> c = CompanyTable(from).find(*cmpno);
    if (!c) throw DbError(QStringLiteral("There is no company %1 to back up.").arg(*cmpno));
    // `from` and `to` are equal: the company keeps its number in the file.
    written.push_back({*cmpno, *cmpno, c->cmpname, {}});
  } else {
    for (const Company& c : CompanyTable(from).all()) written.push_back({c.cmpno, c.cmpno, c.cmpname, {}});
  }
  // The rows go into the file path that writeDatabaseFile passes to this callback.
  writeDatabaseFile(target, [&](const QString& path) {
    const ScopedConnection file = openFile(path, true);
    // The file is new and private until it is put in place: no other writer.
    QSqlDatabase db = file.db();
    // Every row of the file goes in under one transaction, committed only at the end.
    if (!db.transaction()) throw DbError(sqlProblem(db.lastError()));
    try {
      if (cmpno)
        copyCompanyRows(from, db, *cmpno, *cmpno);
      else
        copyTableRows(from, db, allTables());
      if (!db.commit()) throw DbError(sqlProblem(db.lastError()));
    } catch (const DbError&) {
      db.rollback();
      throw;
    }
  });
  return written;
}

std::vector<CopiedCompany> restoreToServer(const QSqlDatabase& server, const QString& source,
                                           const RestoreChoice& choice) {
  if (const QString refusal = restoreRefusal(source); !refusal.isEmpty()) throw DbError(refusal);
  // The user's file is never written. A copy in a temporary folder, removed when `work` goes out
  // of scope, is brought up to date and read instead.
  QTemporaryDir work;
  if (!work.isValid()) throw DbError(QStringLiteral("Cannot make a temporary folder: %1").arg(work.errorString()));
  const QString copy = work.filePath(QStringLiteral("restoring.mdb"));
  makeRestorableCopy(source, copy);
  const ScopedConnection file = openFile(copy, false);
  const QString shown = QDir::toNativeSeparators(source);
  std::vector<CopiedCompany> loaded;
  Transaction tx(server);
  // A whole restore deletes the server's rows of every table and loads the file's rows, all in one
  // transaction.
  if (!choice.cmpno) {
    deleteTableRows(server, allTables());
    copyTableRows(file.db(), server, allTables());
    for (const Company& c : CompanyTable(file.db()).all()) loaded.push_back({c.cmpno, c.cmpno, c.cmpname, {}});
    tx.commit();
    return loaded;
  }
  const std::optional<Company> c = CompanyTable(file.db()).find(*choice.cmpno);
  if (!c) throw DbError(QStringLiteral("%1 holds no company %2.").arg(shown).arg(*choice.cmpno));
  // `to` is settled below. A rename of only spaces trims to empty and so keeps the stored name.
  CopiedCompany one{c->cmpno, 0, c->cmpname, choice.rename.trimmed()};
  const QString name = one.newName.isEmpty() ? c->cmpname : one.newName;
  const std::vector<CompanyName> same = companiesNamed(server, name);
  // A clash passes only with replace and no rename; a company being renamed must land under a name
  // the server lacks.
  if (!same.empty() && !(choice.replace && one.newName.isEmpty()))
    throw DuplicateNames(QStringLiteral("The server already has a company named \"%1\" (number %2). Give --replace to "
                                        "replace it, or --rename NAME to add this one under another name.")
                             .arg(name)
                             .arg(same.front().cmpno),
                         {name});
  // Replacing needs a single target: with two companies of the name, it is unclear which one to
  // replace.
  if (same.size() > 1)
    throw DuplicateNames(
        QStringLiteral("The server has %1 companies named \"%2\": say which by restoring under --rename NAME.")
            .arg(same.size())
            .arg(name),
        {name});
  if (same.empty()) {
    one.to = CompanyTable(server).nextNumber();
  } else {
    // Replaced in place: the company keeps the number its users know it by.
    one.to = same.front().cmpno;
    // The old rows go first, so the copy below lands under the freed number.
    deleteCompanyRows(server, one.to);
  }
  copyCompanyRows(file.db(), server, c->cmpno, one.to, one.newName);
  tx.commit();
  loaded.push_back(one);
  return loaded;
}

QStringList duplicateCompanyNames(const QSqlDatabase& desk, const QSqlDatabase& server) {
  const QStringList there = allNames(server);
  QStringList out;
  for (const Company& c : CompanyTable(desk).all())
    if (taken(there, c.cmpname) && !taken(out, c.cmpname)) out << c.cmpname;
  return out;
}

QString renamedForCopy(const QString& name, const QStringList& names) {
  QString candidate = QStringLiteral("%1 (desk)").arg(name.trimmed());
  // For example, if "Acme (desk)" is taken, the loop tries "Acme (desk 2)", then "Acme (desk 3)",
  // and so on until one is free.
  for (int n = 2; taken(names, candidate); ++n) candidate = QStringLiteral("%1 (desk %2)").arg(name.trimmed()).arg(n);
  return candidate;
}

DeskCopy copyDeskToServer(const QSqlDatabase& desk, const QSqlDatabase& server, bool rename) {
  // The desk is read from one snapshot while every write to the server stays in one transaction.
  const ReadTransaction snapshot(desk);
  Transaction tx(server);
  const QStringList duplicates = duplicateCompanyNames(desk, server);
  // The clash check runs before any row is written, so a refusal copies nothing.
  if (!duplicates.isEmpty() && !rename)
    throw DuplicateNames(QStringLiteral("The server already has companies of these names, so nothing was copied: %1.")
                             .arg(duplicates.join(QStringLiteral(", "))),
                         duplicates);
  QStringList names = allNames(server);
  DeskCopy result;
  for (const Company& c : CompanyTable(desk).all()) {
    // The server's next number is asked for anew for each company, after the previous company has
    // been copied.
    CopiedCompany one{c.cmpno, CompanyTable(server).nextNumber(), c.cmpname, {}};
    // Only a name the server had, or one given here, is renamed: companies of
    // one name on the desk stay as the desk has them.
    if (taken(names, c.cmpname)) {
      one.newName = renamedForCopy(c.cmpname, names);
      // The new name joins `names`, so a second desk company of the same name gets the next
      // suffix, "(desk 2)".
      names << one.newName;
    }
    copyCompanyRows(desk, server, one.from, one.to, one.newName);
    result.companies.push_back(one);
  }
  for (const std::vector<const TableDef*>& group : firmWideGroups()) {
    // A group is skipped when anyRows finds rows of it on the server, so the desk's loans or
    // profiles are not mixed with the server's.
    if (anyRows(server, group)) continue;
    if (copyTableRows(desk, server, group) > 0) result.firmWideCopied = true;
  }
  tx.commit();
  return result;
}

}  // namespace fc::data
