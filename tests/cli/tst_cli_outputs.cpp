// A report is never written over one of the program's own files, however the
// path reaches it: --pdf and --xlsx of the command line and the preview's
// exports refuse them all, and every file of the folder stays byte for byte.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "data/protected_path.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/report_engine.h"
#include "support/database_files.h"
#include "support/program_run.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// Every file below the folder with a hash of its contents; links as links.
std::map<QString, QByteArray> snapshot(const QString& folder) {
  std::map<QString, QByteArray> files;
  // Hidden and System also catch hidden files and broken links, and Subdirectories walks the whole
  // tree.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    // A file that cannot be opened still gets an entry, so one that turns unreadable also changes
    // the snapshot.
    files[path] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                              : QByteArray("unreadable");
  }
  return files;
}

// home is the fixture's program folder; outside is a separate temporary folder where the links are
// made.
struct Folders {
  QString home, outside;
};

using PathMaker = std::function<QString(const Folders&)>;

// A label for the failure report, and a function that builds the path, creating any links it needs
// when it is called.
struct Case {
  const char* label;
  PathMaker path;
};

// Returns the name even when the link cannot be made, for example because the name already exists.
QString link(const QString& target, const QString& name) {
  QFile::link(target, name);
  return name;
}

// The program's own files, reached in every way we know of.
std::vector<Case> ownFiles() {
  // The paths are built only when a test calls them, and each test calls ownFiles once, so every
  // link is made once for its outside folder.
  return {
      {"main database", [](const Folders& f) { return f.home + "/Data/VAVOR.mdb"; }},
      {"main database, other case", [](const Folders& f) { return f.home + "/data/vavor.MDB"; }},
      {"main database, upper case", [](const Folders& f) { return f.home + "/DATA/VAVOR.MDB"; }},
      {"report database", [](const Folders& f) { return f.home + "/Data/Newdb.mdb"; }},
      {"a template", [](const Folders& f) { return f.home + "/Data/osp.rpt"; }},
      {"a template, other case", [](const Folders& f) { return f.home + "/Data/OSP.RPT"; }},
      {"new file in Data", [](const Folders& f) { return f.home + "/Data/report.pdf"; }},
      {"new folder in Data", [](const Folders& f) { return f.home + "/Data/out/deeper/report.pdf"; }},
      {"the Data folder", [](const Folders& f) { return f.home + "/Data"; }},
      {"the Data folder, slash", [](const Folders& f) { return f.home + "/Data/"; }},
      {"template database", [](const Folders& f) { return f.home + "/VAVOR.MDB"; }},
      {"template database, other case", [](const Folders& f) { return f.home + "/vavor.mdb"; }},
      {"through ..", [](const Folders& f) { return f.home + "/Data/../Data/VAVOR.mdb"; }},
      {"through a missing folder and ..", [](const Folders& f) { return f.home + "/none/../Data/VAVOR.mdb"; }},
      {"relative to the working folder", [](const Folders&) { return QStringLiteral("Data/VAVOR.mdb"); }},
      {"link to the database",
       [](const Folders& f) { return link(f.home + "/Data/VAVOR.mdb", f.outside + "/db-link.xlsx"); }},
      {"relative link to a template",
       [](const Folders& f) {
         // The link's target is relative, so it resolves against the folder that holds the link,
         // outside.
         QFile::link(QDir(f.outside).relativeFilePath(f.home + "/Data/osp.rpt"), f.outside + "/rel-link.pdf");
         return f.outside + "/rel-link.pdf";
       }},
      {"link to the Data folder",
       [](const Folders& f) { return link(f.home + "/Data", f.outside + "/data-link") + "/VAVOR.mdb"; }},
      {"link to the folder, other case",
       [](const Folders& f) { return link(f.home, f.outside + "/home-link") + "/data/Osp.rpt"; }},
      {"dangling link into Data",
       [](const Folders& f) { return link(f.home + "/Data/not-yet.pdf", f.outside + "/dangling.pdf"); }},
      {"chain of links to the template",
       [](const Folders& f) {
         // Two links in a row, chain1.pdf to chain2 to the template database, so following only
         // one step would not reveal the target.
         link(f.home + "/VAVOR.MDB", f.outside + "/chain2");
         return link(f.outside + "/chain2", f.outside + "/chain1.pdf");
       }},
  };
}

test::ProgramRun report(const QString& home, const QString& option, const QString& path) {
  // Each run asks for the same opstat report of company 1 for 2005 to 2008 and differs only in the
  // output option and path.
  return test::runBuilt("fincaster-cli",
                        {QStringLiteral("--home"), home, QStringLiteral("report"), QStringLiteral("opstat"),
                         QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--from"),
                         QStringLiteral("2005"), QStringLiteral("--to"), QStringLiteral("2008"), option, path},
                        home);
}

}  // namespace

class TestCliOutputs : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void commandLineRefusesTheProgramsOwnFiles() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    // A template database at the top of home, beside Data, is protected like the files inside
    // Data.
    QVERIFY(QFile::copy(QStringLiteral(FC_APP_DIR "/VAVOR.MDB"), f.home().path() + QStringLiteral("/VAVOR.MDB")));
    // A report database an earlier version left, to be protected like the rest.
    test::writeAll(f.home().path() + QStringLiteral("/Data/Newdb.mdb"), "left by an earlier version");
    QTemporaryDir outside;
    const Folders folders{f.home().path(), outside.path()};
    const std::map<QString, QByteArray> before = snapshot(f.home().path());

    // Every attempt that is not refused is recorded with its label, option, status and standard
    // error, so a failure names them all.
    int refused = 0, attempts = 0;
    QStringList written;
    for (const Case& c : ownFiles()) {
      const QString path = c.path(folders);
      for (const QString& option : {QStringLiteral("--pdf"), QStringLiteral("--xlsx")}) {
        ++attempts;
        const test::ProgramRun r = report(f.home().path(), option, path);
        // An attempt counts as refused only with status 1, nothing on standard output and the
        // own-files message.
        if (r.exitCode == 1 && r.out.isEmpty() && r.err.contains(QStringLiteral("is one of Fincaster's own files")))
          ++refused;
        else
          written << QStringLiteral("%1 %2: %3 %4").arg(QLatin1String(c.label), option).arg(r.exitCode).arg(r.err);
      }
    }
    qInfo("own files as outputs: %d of %d attempts refused", refused, attempts);
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char('\n'))));
    QVERIFY(snapshot(f.home().path()) == before);  // the database and every file byte-identical, nothing new
    // The dangling link must not have been followed to create its target.
    QVERIFY(!QFile::exists(f.home().path() + QStringLiteral("/Data/not-yet.pdf")));

    // Files beside them are written as ever.
    for (const QString& path :
         {outside.filePath(QStringLiteral("report.pdf")), f.home().path() + QStringLiteral("/report.xlsx"),
          outside.filePath(QStringLiteral("Data/VAVOR.mdb.pdf"))}) {
      QDir().mkpath(QFileInfo(path).absolutePath());
      // The option is chosen by the file's extension.
      const QString option = path.endsWith(QLatin1String(".pdf")) ? QStringLiteral("--pdf") : QStringLiteral("--xlsx");
      const test::ProgramRun r = report(f.home().path(), option, path);
      QVERIFY2(r.exitCode == 0, qPrintable(path + QLatin1Char(' ') + r.err));
      QVERIFY(QFileInfo(path).size() > 0);
    }
  }

  // The preview's Export PDF and Export Excel take the same paths through
  // the same check.
  void previewExportsRefuseTheProgramsOwnFiles() {
    const test::ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run("opstat", 1, QStringLiteral("2005"), QStringLiteral("2008"));
    QVERIFY(r.ran);
    reports::ReportEngine engine = f.engine(r);
    QStringList told;
    QString error;
    auto* preview = qobject_cast<reports::PreviewWindow*>(
        engine.run(&error, nullptr, [&told](const QString& text) { told << text; }));
    QVERIFY2(preview, qPrintable(error));
    QTemporaryDir outside;
    const Folders folders{f.home().path(), outside.path()};
    const std::map<QString, QByteArray> before = snapshot(f.home().path());
    // The relative case, "Data/VAVOR.mdb", reaches a protected file only when home is the working
    // folder.
    QDir::setCurrent(f.home().path());
    int refused = 0, attempts = 0;
    for (const Case& c : ownFiles()) {
      const QString path = c.path(folders);
      attempts += 2;
      // Each export returns false when it refuses, so negating the result adds 1 for each refusal.
      refused += !preview->exportPdfTo(path);
      refused += !preview->exportXlsxTo(path);
    }
    QCOMPARE(refused, attempts);
    // Every refusal must tell the user exactly once.
    QCOMPARE(told.size(), attempts);
    QVERIFY2(told.first().contains(QStringLiteral("is one of Fincaster's own files")), qPrintable(told.first()));
    QVERIFY(snapshot(f.home().path()) == before);
    // A path outside home still exports, so the refusals are not a general failure.
    QVERIFY(preview->exportPdfTo(outside.filePath(QStringLiteral("fine.pdf"))));
    delete preview;
  }
};

FC_TEST_MAIN(TestCliOutputs)
#include "tst_cli_outputs.moc"
