#pragma once
// The backup and restore screen: copies the main database to a folder of the
// user's choice and puts a checked copy back in its place. The shared connection
// is closed while the screen is open, so that the file can be replaced.
#include <QWidget>
#include <functional>

#include "entry/app_context.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace fc::utilities {

class BackupRestore : public QWidget {
  Q_OBJECT
 public:
  explicit BackupRestore(entry::AppContext& ctx, QWidget* parent = nullptr);
  ~BackupRestore() override;

  // The dialogs, replaceable so that tests answer them: the folder to back up to
  // and the file to restore from, each empty when cancelled.
  std::function<QString(QWidget* parent, const QString& start)> askFolder;
  std::function<QString(QWidget* parent, const QString& start)> askFile;

  // Text1 becomes the file VAVOR.mdb in `folder`.
  void chooseFolder(const QString& folder);
  void startBackup();   // cmdBStart
  void startRestore();  // cmdRstart

  // Where a backup goes until the user picks another folder: the documents folder.
  static QString defaultFolder();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void busy(QLabel* wait, bool on);
  void progress(int percent);
  void setStatus(const QString& text);
  // A restore that failed or was refused: the screen is free again and says why.
  void nothingRestored(const QString& why);
  void fitFrame();
  void reopenConnection();
  // The whole firm database replaced with `source`, after asking.
  void restoreOnServer(const QString& source);

  entry::AppContext& ctx_;
  QString connectionName_;
  bool connectionClosed_ = false;
  bool onServer_ = false;  // a server database is copied row by row; its connection stays open
  QTabWidget* tabs_;
  QLineEdit *text1_, *text2_;
  QPushButton *start1_, *start2_;
  QLabel *wait1_, *wait2_, *status_;
  QProgressBar* bar_;
};

}  // namespace fc::utilities
