// The complete CMA printed from the server is the one printed from the SQLite
// file, page for page: the same company written through the same commands on
// both gives the same figures. Runs when FINCASTER_TEST_DATABASE names a server.
#include <QTemporaryDir>

#include "support/program_run.h"
#include "support/temp_home.h"
#include "support/test_main.h"
#include "support/tool_output.h"

using namespace fc;

namespace {

// The complete CMA of the sample company on `home`'s database, as text.
QString completeCma(const test::TempHome& home, const QString& pdf) {
  const QStringList where = QStringList{QStringLiteral("--home"), home.path()} + home.databaseOption();
  const test::ProgramRun added = test::runCli(where + QStringList{QStringLiteral("sample")});
  if (added.exitCode != 0) return QStringLiteral("sample failed: ") + added.err;
  const test::ProgramRun packed =
      test::runCli(where + QStringList{QStringLiteral("pack"), QStringLiteral("--company"), QStringLiteral("1"),
                                       QStringLiteral("--from"), QStringLiteral("2023"), QStringLiteral("--to"),
                                       QStringLiteral("2028"), QStringLiteral("--pdf"), pdf});
  if (packed.exitCode != 0) return QStringLiteral("pack failed: ") + packed.err;
  return test::pdfText(pdf);
}

}  // namespace

class TstCmaBothDatabases : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theServerPrintsWhatTheFilePrints() {
    test::TempHome file(false);
    test::TempHome server;
    if (!server.server()) QSKIP("FINCASTER_TEST_DATABASE names no server");
    QTemporaryDir out;
    const QString fromFile = completeCma(file, out.filePath(QStringLiteral("file.pdf")));
    const QString fromServer = completeCma(server, out.filePath(QStringLiteral("server.pdf")));
    QVERIFY2(fromFile.size() > 10000, qPrintable(fromFile.left(500)));
    const QStringList a = fromFile.split(QLatin1Char('\n'));
    const QStringList b = fromServer.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
      QVERIFY2(a[i] == b[i], qPrintable(QStringLiteral("line %1:\n%2\n%3").arg(i + 1).arg(a[i], b[i])));
    QCOMPARE(a.size(), b.size());
  }
};

FC_TEST_MAIN(TstCmaBothDatabases)
#include "tst_cma_both_databases.moc"
