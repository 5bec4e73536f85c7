/*
 * A screen with Backup and Restore tabs that copies the main database out to a chosen file and
 * replaces it from one. Its mode is fixed at construction. On a local database file, the shared
 * connection in the context is closed at once and reopened under the same name when the screen
 * closes or is destroyed. On a server, that connection stays open and the data travels through
 * backupToFile and restoreToServer. Each run is wrapped in busy(), which locks both start buttons,
 * and every failure is shown both below the tabs and in a message box.
 */
#include "utilities/backup_restore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/app_home.h"
#include "data/backup.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/firm_copy.h"
#include "data/protected_path.h"
#include "data/server_schema.h"
#include "entry/messages.h"

namespace fc::utilities {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert..");
const QString kInfoTitle = QStringLiteral("Velmora Info..");
const QString kFileName = QStringLiteral("VAVOR.mdb");
// The server database as its user knows it: the database and where it runs.
QString serverName(const QSqlDatabase& db) {
  // For a database "firm" on host "db1" this gives "firm" in quotes followed by " on db1".
  return QStringLiteral("\"%1\" on %2").arg(db.databaseName(), db.hostName());
}

QString mainDatabase(const entry::AppContext& ctx) {
  // The main database file, resolved against the application's home folder. A local backup copies
  // it, and reopenConnection opens it again.
  return data::resolvePath(ctx.home, QLatin1String(data::kMainDatabase));
}

}  // namespace

QString BackupRestore::defaultFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when no writable documents folder is reported, that is, when the
  // location is an empty string.
  return docs.isEmpty() ? QDir::homePath() : docs;
}

BackupRestore::BackupRestore(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("BACKUP & RESTORE"));
  // The handlers call askFolder and askFile only when clicked, so a replacement set after
  // construction is the one used.
  askFolder = [](QWidget* p, const QString& start) {
    return QFileDialog::getExistingDirectory(p, QStringLiteral("Where to Backup"), start);
  };
  askFile = [](QWidget* p, const QString& start) {
    return QFileDialog::getOpenFileName(p, QStringLiteral("Restore from"), start,
                                        QStringLiteral("Fincaster database (*.mdb);;All files (*)"));
  };
  build();
  // Must follow build(), since chooseFolder writes into text1_.
  chooseFolder(defaultFolder());
  // An invalid connection counts as not a server, so the local path is taken and a connection
  // named "main" is reopened later.
  onServer_ = ctx_.db.isValid() && data::isServer(ctx_.db);
  if (onServer_) {
    // The server's data is copied row by row over the open connection, which stays.
    setStatus(QStringLiteral("The firm database %1: Backup writes it to a file any desk opens; Restore replaces "
                             "it with such a file.")
                  .arg(serverName(ctx_.db)));
    return;
  }
  // The file is copied and replaced while the screen is open: nothing may hold it.
  connectionName_ = ctx_.db.isValid() ? ctx_.db.connectionName() : QStringLiteral("main");
  // The context's handle is emptied before the connection is closed by name, so nothing in the
  // context keeps using the file while it is replaced.
  ctx_.db = QSqlDatabase();
  data::closeDatabase(connectionName_);
  // Only the local path sets this; in server mode, closing the screen reopens nothing.
  connectionClosed_ = true;
}

BackupRestore::~BackupRestore() {
  // Covers a screen that is deleted without a close event. After a close, reopenConnection returns
  // at once because it has already cleared the flag.
  reopenConnection();
}

void BackupRestore::build() {
  auto* outer = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  outer->addWidget(tabs_);

  // The tab pages have no parent until addTab takes them over.
  auto* backup = new QWidget;
  auto* b = new QGridLayout(backup);
  b->addWidget(new QLabel(QStringLiteral("Where to Backup"), backup), 0, 0, 1, 2);
  auto* drv = new QPushButton(QStringLiteral("&Folder..."), backup);
  drv->setObjectName(QStringLiteral("drv1"));
  b->addWidget(drv, 1, 0);
  text1_ = new QLineEdit(backup);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMinimumWidth(360);
  b->addWidget(text1_, 1, 1);
  // Its only part was to confirm the drive picked from the list; the folder dialog does that.
  auto* command2 = new QPushButton(backup);
  command2->setObjectName(QStringLiteral("Command2"));
  command2->hide();
  start1_ = new QPushButton(QStringLiteral("&Start Backup"), backup);
  start1_->setObjectName(QStringLiteral("cmdBStart"));
  b->addWidget(start1_, 2, 1, Qt::AlignLeft);
  wait1_ = new QLabel(QStringLiteral("Please wait Backup will take few minutes.."), backup);
  wait1_->hide();
  b->addWidget(wait1_, 3, 0, 1, 2);
  // The empty stretch row keeps the controls at the top of each tab.
  b->setRowStretch(4, 1);
  tabs_->addTab(backup, QStringLiteral("Backup"));

  auto* restore = new QWidget;
  auto* r = new QGridLayout(restore);
  r->addWidget(new QLabel(QStringLiteral("Restore from"), restore), 0, 0, 1, 2);
  text2_ = new QLineEdit(restore);
  text2_->setObjectName(QStringLiteral("Text2"));
  r->addWidget(text2_, 1, 0);
  auto* command3 = new QPushButton(QStringLiteral("..."), restore);
  command3->setObjectName(QStringLiteral("Command3"));
  r->addWidget(command3, 1, 1);
  start2_ = new QPushButton(QStringLiteral("&Start Restore"), restore);
  start2_->setObjectName(QStringLiteral("cmdRstart"));
  r->addWidget(start2_, 2, 0, Qt::AlignLeft);
  wait2_ = new QLabel(QStringLiteral("Please wait Restore will take few minutes.."), restore);
  wait2_->hide();
  r->addWidget(wait2_, 3, 0, 1, 2);
  r->setRowStretch(4, 1);
  tabs_->addTab(restore, QStringLiteral("Restore"));

  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("progress"));
  bar_->setRange(0, 100);
  bar_->hide();
  outer->addWidget(bar_);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  outer->addWidget(status_);
  // A long reason below the tabs makes the screen taller instead of crushing them.
  outer->setSizeConstraint(QLayout::SetMinimumSize);

  connect(drv, &QPushButton::clicked, this, [this] {
    // The dialog starts in the directory of the current target file, since absolutePath of a file
    // path drops the file name. A cancel returns empty and leaves the target unchanged.
    const QString folder = askFolder(this, QFileInfo(text1_->text()).absolutePath());
    if (!folder.isEmpty()) chooseFolder(folder);
  });
  connect(command3, &QPushButton::clicked, this, [this] {
    // With nothing typed yet, the dialog opens on the default folder with the fixed file name
    // already filled in.
    const QString start = text2_->text().isEmpty() ? defaultFolder() + QLatin1Char('/') + kFileName : text2_->text();
    const QString file = askFile(this, start);
    if (!file.isEmpty()) text2_->setText(QDir::toNativeSeparators(file));
  });
  connect(start1_, &QPushButton::clicked, this, &BackupRestore::startBackup);
  connect(start2_, &QPushButton::clicked, this, &BackupRestore::startRestore);
}

void BackupRestore::chooseFolder(const QString& folder) {
  // For a folder "/home/u/Documents" the target becomes the fixed file name inside it, shown with
  // the platform's separators.
  text1_->setText(QDir::toNativeSeparators(QDir(folder).filePath(kFileName)));
}

// Turning busy on shows the wait label and the bar, resets the bar to 0 and locks both start
// buttons. The event processing repaints without taking user input, so no click can start a second
// run while this thread is busy.
void BackupRestore::busy(QLabel* wait, bool on) {
  wait->setVisible(on);
  bar_->setVisible(on);
  bar_->setValue(0);
  start1_->setEnabled(!on);
  start2_->setEnabled(!on);
  // The status is cleared only on entry, so a reason set right after busy(false) stays visible.
  if (on) status_->clear();
  fitFrame();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BackupRestore::nothingRestored(const QString& why) {
  busy(wait2_, false);
  setStatus(why);
  ctx_.messages->ok(QStringLiteral("Nothing was restored: ") + why, kAlertTitle, entry::MsgIcon::Critical);
}

void BackupRestore::setStatus(const QString& text) {
  status_->setText(text);
  fitFrame();
}

// The frame around the screen keeps its size by itself; a long reason or the
// progress bar must not crush the tabs.
void BackupRestore::fitFrame() {
  // The frame is only ever grown, and only when it is shorter than it asks to be; it is never
  // shrunk.
  if (QWidget* frame = parentWidget(); frame && frame->height() < frame->sizeHint().height()) frame->adjustSize();
}

void BackupRestore::progress(int percent) {
  // Called from the copy's progress callback; the bar's range is 0 to 100.
  bar_->setValue(percent);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BackupRestore::startBackup() {
  // Checks and copies use forward slashes, while the messages shown convert back to native
  // separators.
  const QString target = QDir::fromNativeSeparators(text1_->text().trimmed());
  busy(wait1_, true);
  try {
    // An empty target and a protected path are thrown as DbError, so they take the same path as a
    // failed copy: the reason goes below the tabs and the fixed message goes in the box.
    if (target.isEmpty()) throw data::DbError(QStringLiteral("No file to back up to was given."));
    if (data::isProtectedPath(ctx_.home, target)) throw data::DbError(data::protectedPathMessage(target));
    // A server is written through its open connection with no progress callback; a local file is
    // copied with progress fed to the bar.
    if (onServer_)
      data::backupToFile(ctx_.db, target, std::nullopt);
    else
      data::backupDatabase(mainDatabase(ctx_), target, [this](int p) { progress(p); });
  } catch (const data::DbError& e) {
    busy(wait1_, false);
    // The message itself stays as users know it; the reason is shown below it.
    setStatus(e.message());
    ctx_.messages->ok(QStringLiteral("Disk Not Ready.."), kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  busy(wait1_, false);
  setStatus(QStringLiteral("Backed up to %1").arg(QDir::toNativeSeparators(target)));
  ctx_.messages->ok(QStringLiteral("Back Up of Database Completed"), kInfoTitle, entry::MsgIcon::Information);
}

void BackupRestore::startRestore() {
  const QString source = QDir::fromNativeSeparators(text2_->text().trimmed());
  // The file is checked before busy(), so a wrong choice leaves the buttons and status untouched.
  if (source.isEmpty() || !QFileInfo(source).isFile()) {
    ctx_.messages->ok(QStringLiteral("Please Select Right File (i.e. VAVOR.mdb)"), kAlertTitle,
                      entry::MsgIcon::Information);
    return;
  }
  if (onServer_) {
    // The server path refuses and asks first, then sets its own busy state.
    restoreOnServer(source);
    return;
  }
  // The wait text is reset because the waiting callback of an earlier run may have replaced it.
  wait2_->setText(QStringLiteral("Please wait Restore will take few minutes.."));
  busy(wait2_, true);
  data::RestoreResult result;
  try {
    result = data::restoreDatabase(
        ctx_.home, source, [this](int p) { progress(p); },
        [this] {
          wait2_->setText(QStringLiteral("Waiting for other programs writing to the database to finish.."));
          QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
  } catch (const data::DbError& e) {
    nothingRestored(e.message());
    return;
  }
  busy(wait2_, false);
  // The location of the replaced data is reported only when restoreDatabase returns a safety copy
  // path.
  if (!result.safetyCopy.isEmpty())
    setStatus(QStringLiteral("The data it replaced is kept in %1").arg(QDir::toNativeSeparators(result.safetyCopy)));
  ctx_.messages->ok(QStringLiteral("Restore of Database Completed"), kInfoTitle, entry::MsgIcon::Information);
}

void BackupRestore::restoreOnServer(const QString& source) {
  // A file that cannot be restored is told before anything is asked.
  if (const QString refusal = data::restoreRefusal(source); !refusal.isEmpty()) {
    nothingRestored(refusal);
    return;
  }
  // A No answer returns before busy(), so the screen stays as it was.
  if (!ctx_.messages->yes(QStringLiteral("Replace every company and the EMI loans and bank profiles of the firm "
                                         "database %1 with those of %2? Everyone working on it sees the file's "
                                         "figures from then on.")
                              .arg(serverName(ctx_.db), QDir::toNativeSeparators(source)),
                          kAlertTitle))
    return;
  wait2_->setText(QStringLiteral("Please wait Restore will take few minutes.."));
  busy(wait2_, true);
  try {
    data::restoreToServer(ctx_.db, source, {});
  } catch (const data::DbError& e) {
    nothingRestored(e.message());
    return;
  }
  busy(wait2_, false);
  setStatus(QStringLiteral("The firm database %1 now holds the companies of %2")
                .arg(serverName(ctx_.db), QDir::toNativeSeparators(source)));
  ctx_.messages->ok(QStringLiteral("Restore of Database Completed"), kInfoTitle, entry::MsgIcon::Information);
}

void BackupRestore::closeEvent(QCloseEvent* event) {
  // The close is accepted even when reopening fails; the failure is only shown in a message box.
  reopenConnection();
  event->accept();
}

void BackupRestore::reopenConnection() {
  if (!connectionClosed_) return;
  // The flag is cleared before the attempt, so a failed open is not tried again by the destructor.
  // On success, ctx_.db holds the new handle under the saved name.
  connectionClosed_ = false;
  data::ConnectionSettings s;
  s.path = mainDatabase(ctx_);
  s.connectionName = connectionName_;
  try {
    ctx_.db = data::openDatabase(s);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
}

}  // namespace fc::utilities
