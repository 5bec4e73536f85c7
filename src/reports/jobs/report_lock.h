#pragma once
// Report runs take turns on an application folder. Every run empties and
// refills the report tables of the main database and replaces the one report
// database, so a run must hold this lock from its computations until its print
// has read its figures; the program and fincaster-cli alike. The preview reads
// all its figures when it opens, so the lock may go once the preview is shown.
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace fc::reports {

inline constexpr const char* kReportWaitMessage = "Another report is being prepared…";

class ReportRunLock {
 public:
  explicit ReportRunLock(QString home);
  ~ReportRunLock();
  ReportRunLock(const ReportRunLock&) = delete;
  ReportRunLock& operator=(const ReportRunLock&) = delete;

  // Takes the lock, waiting for a run that holds it for up to waitSeconds().
  // While it waits, `waiting` is called with kReportWaitMessage, first when the
  // wait begins and then about ten times a second. False when the lock could
  // not be had; refusal() then says why.
  bool acquire(const std::function<void(const QString&)>& waiting = {});
  QString refusal() const { return refusal_; }

  // How long a run waits for another: data::lockWaitSeconds().
  static int waitSeconds();

 private:
  QString home_;
  std::unique_ptr<QLockFile> lock_;
  QString refusal_;
};

// A test seam: when FINCASTER_TEST_HOLD_REPORT names a file that exists, a run
// stops between its computations and its print, announces it by creating that
// name plus ".held", and goes on once the file is gone (after a minute at most).
// It lets a test start a second run at the worst moment.
void holdReportForTest();

}  // namespace fc::reports
