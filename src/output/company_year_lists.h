#pragma once
// The company list and the From/To year lists of the report forms, with the
// keyboard and mouse behaviour they share: Enter, a double click or a pick in
// the company list chooses a company; moving into a year list with the keys
// drops it down; Enter or Tab on a year moves on, a clicked year stays;
// typed characters never pick a year.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "entry/app_context.h"
#include "reports/jobs/report_job.h"

class QComboBox;
class QWidget;

namespace fc::output {

class CompanyYearLists : public QObject {
  Q_OBJECT
 public:
  // Makes the lists (CmbCName, CmbFYear, CmbTYear) as children of `form`,
  // which lays them out, and fills the company list.
  CompanyYearLists(entry::AppContext& ctx, QWidget* form);

  QComboBox* company() const { return company_; }
  QComboBox* fromYear() const { return fromYear_; }
  QComboBox* toYear() const { return toYear_; }
  int chosenCompany() const { return cmpno_; }
  // The company chosen last and the years as chosen; no company when the box
  // has been emptied since.
  reports::JobRequest request() const;

  // Where Enter on the To Year leads.
  void setNext(QWidget* next) { next_ = next; }
  // A From Year after the To Year is refused as a year is entered.
  void setRangeChecked(bool checked) { rangeChecked_ = checked; }

  // Chooses the company the box names. False when it names none: the user
  // hears so and the year lists are emptied.
  bool chooseCompany();
  // Both year lists offer `years` (stored years, "2023"), each shown as the
  // financial year it starts ("2023-2024"), neither chosen.
  void setYears(const QStringList& years);
  // The stored year chosen in a year list; empty when none is.
  static QString chosenYear(const QComboBox* years);
  // Moves into a year list and drops it down.
  void enterYearList(QComboBox* years);
  // With both years chosen and the From Year after the To Year, the user
  // hears so and `entered` is chosen afresh; true then.
  bool refuseReversedRange(QComboBox* entered);

 Q_SIGNALS:
  // The user asked for the company in the box.
  void companyEntered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadCompanies();
  void dropDown(QComboBox* years);
  void yearEntered(QComboBox* years);

  entry::AppContext& ctx_;
  int cmpno_ = 0;
  bool rangeChecked_ = false;
  QComboBox* company_ = nullptr;
  QComboBox* fromYear_ = nullptr;
  QComboBox* toYear_ = nullptr;
  QPointer<QWidget> next_;
};

}  // namespace fc::output
