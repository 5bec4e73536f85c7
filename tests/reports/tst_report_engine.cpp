#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/report/indian_format.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_export.h"
#include "reports/engine/report_template.h"
#include "support/report_fixture.h"
#include "support/shipped_templates.h"
#include "support/test_main.h"

using namespace fc;
using fc::test::ReportFixture;

namespace {

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Text of a PDF with all white space removed: captions wrap across lines.
QString pdfText(const QString& pdf) {
  QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

QString squeeze(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); }

// Every label of a template file, in order.
QStringList templateLabels(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QStringList labels;
  static const QRegularExpression re(QStringLiteral("^\\s*(row|heading|series)[^\"]*\"([^\"]+)\""));
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const auto m = re.match(line);
    if (m.hasMatch()) labels << m.captured(2);
  }
  return labels;
}

// The bare field each row of a template prints, with its label.
QList<QPair<QString, QString>> fieldRows(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QList<QPair<QString, QString>> rows;
  static const QRegularExpression re(QStringLiteral("^row (?!.*format=(?:percent|text))[^\"]*\"([^\"]*)\"\\s*=\\s*([A-Za-z_0-9]+)\\s*$"));
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const auto m = re.match(line);
    if (m.hasMatch()) rows.append({m.captured(1), m.captured(2)});
  }
  return rows;
}

const core::Record* rowOfYear(const std::vector<core::Record>& rows, int year, const char* yearColumn = "year1") {
  for (const core::Record& r : rows)
    if (int(r.number(yearColumn)) == year && (!r.has("AMTPER") || r.text("AMTPER") == "A")) return &r;
  return nullptr;
}

}  // namespace

class TestReportEngine : public QObject {
  Q_OBJECT

  QString out_;  // FC_REPORT_OUT keeps the PDFs for a look

  reports::PreparedReport prepare(const ReportFixture& f, const reports::JobResult& r) {
    reports::ReportEngine engine(reports::reportDatabasePath(f.home().path()));
    engine.setReportFileName(r.templatePath);
    engine.setSelectionFormula(r.selectionFormula);
    engine.setWindowTitle(r.title);
    return engine.prepare();
  }

 private Q_SLOTS:
  void initTestCase() { out_ = qEnvironmentVariable("FC_REPORT_OUT"); }

  // Each print of this issue, from the fixture company through its job and the
  // engine to a PDF: the title, the company, every caption and one year's figures.
  void printsToPdf_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("pages");
    QTest::addRow("opstat portrait") << "opstat" << "2010" << "osp.rpt" << 2;
    QTest::addRow("liabilities portrait") << "liabilities" << "2010" << "LiabilitiesP.rpt" << 1;
    QTest::addRow("assets portrait") << "assets" << "2010" << "assetsp.rpt" << 2;
    QTest::addRow("extrainfo portrait") << "extrainfo" << "2010" << "EXTRAINFOP.rpt" << 1;
    QTest::addRow("normspeak portrait") << "normspeak" << "2010" << "NORMSPEAKP.rpt" << 1;
    QTest::addRow("sales chart") << "sales-chart" << "2010" << "CH_CURRENT.rpt" << 1;
    QTest::addRow("net profit chart") << "netprofit-chart" << "2010" << "CH_NETPROFIT.rpt" << 1;
    QTest::addRow("balance sheet chart") << "balsheet-chart" << "2010" << "CH_BALSHEET.rpt" << 1;
  }
  void printsToPdf() {
    QFETCH(QString, name);
    QFETCH(QString, to);
    QFETCH(QString, templateName);
    QFETCH(int, pages);
    const ReportFixture f;
    test::copyShippedTemplates(f.home().path());
    const reports::JobResult r = f.run(name.toLatin1().constData(), 1, QStringLiteral("2005"), to);
    QVERIFY(r.ran);
    QCOMPARE(r.templateName, templateName);

    const reports::PreparedReport prepared = prepare(f, r);
    QVERIFY2(prepared.document, qPrintable(prepared.error));
    QCOMPARE(prepared.document->pageCount(), pages);

    QTemporaryDir dir;
    const QString pdf = out_.isEmpty() ? dir.filePath(QStringLiteral("r.pdf")) : out_ + QLatin1Char('/') + templateName + QStringLiteral(".pdf");
    QString error;
    QVERIFY2(reports::writePdf(*prepared.document, pdf, &error), qPrintable(error));
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(squeeze(r.title)));
    QVERIFY(text.contains(squeeze(QStringLiteral("Asha Textiles Ltd"))));
    QVERIFY(text.contains(squeeze(QStringLiteral("Amounts in Lacs"))));
    QVERIFY(text.contains(squeeze(QStringLiteral("Page 1 of %1").arg(pages))));
    const QString path = f.home().path() + QStringLiteral("/Data/") + templateName;
    for (const QString& label : templateLabels(path))
      QVERIFY2(text.contains(squeeze(label)), qPrintable(QStringLiteral("caption missing: ") + label));

    // The figures of the current year, as entered, each on its captioned row.
    const test::FixtureRows rows = test::fixtureRows({});
    const std::vector<core::Record>* source = nullptr;
    const char* yearColumn = "year1";
    if (name == QLatin1String("opstat")) source = &rows.oprstat;
    if (name == QLatin1String("liabilities")) source = &rows.liabilities;
    if (name == QLatin1String("assets")) source = &rows.assets;
    if (name == QLatin1String("extrainfo")) source = &rows.extraInfo;
    if (name == QLatin1String("normspeak")) {
      source = &rows.normPeak;
      yearColumn = "year";
    }
    if (!source) return;
    const core::Record* year = rowOfYear(*source, 2008, yearColumn);
    QVERIFY(year);
    int checked = 0;
    for (const auto& [label, field] : fieldRows(path)) {
      const std::string figure = core::formatIndian(year->number(field.toStdString()), 2);
      if (year->number(field.toStdString()) == 0) continue;
      QVERIFY2(text.contains(QString::fromStdString(figure)), qPrintable(label + QStringLiteral(": ") + QString::fromStdString(figure)));
      ++checked;
    }
    QVERIFY(checked >= 5);
  }

};

FC_TEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
