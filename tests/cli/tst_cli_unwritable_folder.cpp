// What fincaster-cli says when its folder cannot be written: a full disk is
// told as full, a read-only folder as read-only, and neither as a missing
// template or a damaged database. Each case runs on a small file system of its
// own (tmpfs), which needs the right to mount; without it the cases are skipped.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/database_files.h"
#include "support/program_run.h"
#include "support/test_main.h"

using namespace fc;

namespace {

// A tmpfs of 2 MB mounted on a temporary folder for the life of the object.
struct SmallDisk {
  QTemporaryDir dir;
  bool mounted = false;
  explicit SmallDisk(const QString& options) {
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=2m,") + options, QStringLiteral("tmpfs"), dir.path()});
    mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
  }
  ~SmallDisk() {
    if (!mounted) return;
    QProcess umount;
    umount.start(QStringLiteral("umount"), {dir.path()});
    umount.waitForFinished(10000);
  }
  QString path() const { return dir.path(); }
  // Writes one file until the disk refuses more.
  void fill() const {
    QFile f(dir.filePath(QStringLiteral("filler")));
    if (!f.open(QIODevice::WriteOnly)) return;
    const QByteArray block(qsizetype{64} * 1024, 'x');
    while (f.write(block) == block.size() && f.flush()) {
    }
  }
};

}  // namespace

class TstCliUnwritableFolder : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initOnAFullOrReadOnlyDiskSaysSo_data() {
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("said");
    QTest::addRow("full") << QStringLiteral("rw") << true << "is full";
    QTest::addRow("read-only") << QStringLiteral("ro") << false << "is read-only";
  }
  void initOnAFullOrReadOnlyDiskSaysSo() {
    QFETCH(QString, options);
    QFETCH(bool, full);
    QFETCH(QString, said);
    SmallDisk disk(options);
    if (!disk.mounted) QSKIP("no right to mount a small file system here");
    if (full) disk.fill();
    const test::ProgramRun r = test::runCli({QStringLiteral("--home"), disk.path(), QStringLiteral("init")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    for (const char* wrong : {"template", "read-only", "is full", "damaged"})
      if (!said.contains(QLatin1String(wrong))) QVERIFY2(!r.err.contains(QLatin1String(wrong)), qPrintable(r.err));
  }

  // A save that meets a full disk writes nothing and says the disk is full.
  void aWriteOnAFullDiskSaysTheDiskIsFull() {
    SmallDisk disk(QStringLiteral("rw"));
    if (!disk.mounted) QSKIP("no right to mount a small file system here");
    QDir(disk.path()).mkpath(QStringLiteral("Data"));
    const QString main = disk.path() + QStringLiteral("/Data/VAVOR.mdb");
    test::makeOurDatabase(main, QStringLiteral("Live"));
    QCOMPARE(test::runCli({QStringLiteral("--home"), disk.path(), QStringLiteral("init")}).exitCode, 0);
    disk.fill();
    const test::ProgramRun r = test::runCli({QStringLiteral("--home"), disk.path(), QStringLiteral("sample")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("full")) && !r.err.contains(QLatin1String("read-only")) &&
                 !r.err.contains(QLatin1String("***")),
             qPrintable(r.err));
    QFile::remove(disk.path() + QStringLiteral("/filler"));
    QCOMPARE(test::markerOf(main), QStringLiteral("Live"));
    QVERIFY(test::passesIntegrityCheck(main));
  }
};

FC_TEST_MAIN(TstCliUnwritableFolder)
#include "tst_cli_unwritable_folder.moc"
