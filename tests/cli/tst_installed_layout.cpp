// An installed copy: the programs in bin/ without a template beside them, the
// shipped files in share/fincaster/, and the data in the per-user folder. The
// program and its command line must find the same folder there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "support/program_run.h"
#include "support/test_main.h"

namespace {

// Mirrors the folder tree under from into to, creating each target folder before its contents, and
// leaves out every file whose suffix is mdb in any letter case, so the shipped Data tree arrives
// without database files.
void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (fi.isDir())
      copyTree(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
    else if (fi.suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) != 0)
      QFile::copy(fi.absoluteFilePath(), to + QLatin1Char('/') + fi.fileName());
  }
}

// Builds a whole installed copy inside one temporary folder: usr/bin with both programs, the share
// folder with the Data tree and VAVOR.MDB, and empty xdg and home folders, all removed with root_.
class Installation {
 public:
  Installation() {
    const QString bin = prefix() + QStringLiteral("/bin");
    const QString share = prefix() + QStringLiteral("/share/fincaster");
    QDir().mkpath(bin);
    // Copies, not links: a program finds its folder through the link.
    for (const char* exe : {"fincaster", "fincaster-cli"})
      QFile::copy(QStringLiteral(FC_APP_DIR "/") + QLatin1String(exe), bin + QLatin1Char('/') + QLatin1String(exe));
    // Data goes to share without its .mdb files, and the template goes beside it, so bin holds no
    // template, which the test checks before running anything.
    copyTree(QStringLiteral(FC_APP_DIR "/Data"), share + QStringLiteral("/Data"));
    QFile::copy(QStringLiteral(FC_APP_DIR "/VAVOR.MDB"), share + QStringLiteral("/VAVOR.MDB"));
    QDir().mkpath(dataHome());
    QDir().mkpath(root_.filePath(QStringLiteral("home")));
  }
  QString prefix() const { return root_.filePath(QStringLiteral("usr")); }
  QString dataHome() const { return root_.filePath(QStringLiteral("xdg")); }

  // Runs one installed program under a controlled environment. FINCASTER_HOME is dropped from the
  // inherited environment, and XDG_DATA_HOME and HOME point into the temporary root, so the
  // per-user folder the program picks falls under dataHome().
  fc::test::ProgramRun start(const char* exe, const QStringList& args) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FINCASTER_HOME"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    env.insert(QStringLiteral("HOME"), root_.filePath(QStringLiteral("home")));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(root_.path());
    return fc::test::runProcess(p, prefix() + QStringLiteral("/bin/") + QLatin1String(exe), args);
  }

 private:
  QTemporaryDir root_;
};

// Folders below the per-user data folder that hold a main database.
QStringList foldersWithDatabase(const QString& dataHome) {
  QStringList found;
  QDirIterator it(dataHome, {QStringLiteral("VAVOR.mdb")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo file(it.next());
    // file.absolutePath() is the Data folder itself; taking absolutePath of that again climbs one
    // level to the folder that holds Data.
    if (file.dir().dirName() == QLatin1String("Data")) found << QFileInfo(file.absolutePath()).absolutePath();
  }
  return found;
}

}  // namespace

class TestInstalledLayout : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The order matters. The program starts first and makes the per-user folder, a company row goes
  // straight into that database, init must name the same folder and add none, and the report must
  // then find the company.
  void programAndCommandLineShareTheUserFolder() {
    const Installation install;
    QVERIFY(QFile::exists(install.prefix() + QStringLiteral("/bin/fincaster-cli")));
    QVERIFY(!QFile::exists(install.prefix() + QStringLiteral("/bin/VAVOR.MDB")));

    const fc::test::ProgramRun program = install.start("fincaster", {QStringLiteral("--quit-when-shown")});
    // The program must exit 0 after printing "shown"; its start is what creates the one per-user
    // folder the rest of the test works on.
    QVERIFY2(program.exitCode == 0 && program.out.contains(QStringLiteral("shown")), qPrintable(program.err));
    const QStringList afterProgram = foldersWithDatabase(install.dataHome());
    QCOMPARE(afterProgram.size(), 1);
    const QString& folder = afterProgram.first();

    // A company entered through the program is what the command line reports on.
    {
      // A named connection leaves the default one alone. The block lets db and q go before
      // removeDatabase, which Qt wants with no live handle to the connection.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("installed"));
      db.setDatabaseName(folder + QStringLiteral("/Data/VAVOR.mdb"));
      QVERIFY(db.open());
      QSqlQuery q(db);
      // The company is written directly with plain SQL, so the command line can only find it by
      // opening this very file.
      QVERIFY(
          q.exec(QStringLiteral("INSERT INTO CMPINFO (cmpno, cmpname, amtin, noofyear, cyear, cmptype, osbs, "
                                "method, figr) VALUES (1, 'Installed Co', 'L', 3, 2007, 1, 1, 1, 1)")));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("installed"));

    const fc::test::ProgramRun init = install.start("fincaster-cli", {QStringLiteral("init")});
    QCOMPARE(init.exitCode, 0);
    // The expected text uses native separators and ends with a newline, so a longer path that
    // merely starts with the folder does not match.
    QVERIFY2(init.out.contains(QStringLiteral("Application folder: ") + QDir::toNativeSeparators(folder) +
                               QLatin1Char('\n')),
             qPrintable(init.out + QStringLiteral(" expected ") + folder));
    // "(already present)" shows that init found the database the program made rather than creating
    // one.
    QVERIFY2(init.out.contains(QStringLiteral("(already present)")), qPrintable(init.out));
    QCOMPARE(foldersWithDatabase(install.dataHome()), afterProgram);  // no second folder

    // The company is found: the refusal is about its missing figures, not the company.
    const fc::test::ProgramRun report =
        install.start("fincaster-cli", {QStringLiteral("report"), QStringLiteral("opstat"), QStringLiteral("--company"),
                                        QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2007"),
                                        QStringLiteral("--to"), QStringLiteral("2008")});
    QVERIFY(report.exitCode != 0);
    // The match includes the trailing dots of the message as the command line prints it.
    QVERIFY2(report.err.contains(QStringLiteral("No Record Found........")), qPrintable(report.err));
  }
};

FC_TEST_MAIN(TestInstalledLayout)
#include "tst_installed_layout.moc"
