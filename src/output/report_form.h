#pragma once
// The one report form behind every report menu entry: company list, year
// lists, Show Report. What it checks, computes and prints comes from the
// entry's settings and its job; the form only maps widgets to them.
#include <QPointer>
#include <QWidget>

#include "entry/app_context.h"
#include "reports/jobs/report_settings.h"

class QLabel;
class QPushButton;

namespace fc::output {

class CompanyYearLists;

using namespace fc::reports;  // the jobs and the engine this form drives

// One row per form, written with designated initialisers.
struct ReportFormSettings {
  const char* form = nullptr;     // FrmRep...
  const char* caption = nullptr;  // the form's own caption before a menu replaces it
  // The mode variable that picks this form's report among its settings; none: the form has one.
  QString entry::AppState::*mode = nullptr;
  // The year lists refuse a from year after the to year.
  bool rangeChecked = false;
  // A company without years to offer leaves the focus where it was.
  bool keepsFocusWithoutYears = false;
};

// The forms this screen serves, with their own captions.
const std::vector<ReportFormSettings>& reportForms();

class ReportForm : public QWidget {
  Q_OBJECT
 public:
  ReportForm(entry::AppContext& ctx, const QString& form, QWidget* parent = nullptr);

  // The settings of the present mode; nullptr when the mode has no report.
  const ReportSettings* settings() const;
  int chosenCompany() const;
  // The preview the last Show Report opened, while it is open.
  QWidget* preview() const { return preview_; }

  void chooseCompany();
  void showReport();

 private:
  void applyMode();
  QString mode() const;
  const ReportFormSettings* formSettings() const;

  entry::AppContext& ctx_;
  QString form_;
  CompanyYearLists* lists_ = nullptr;
  QLabel* fromLabel_ = nullptr;
  QLabel* toLabel_ = nullptr;
  QPushButton* report_ = nullptr;
  QPointer<QWidget> preview_;
  QPointer<QWidget> resultScreen_;
};

}  // namespace fc::output
