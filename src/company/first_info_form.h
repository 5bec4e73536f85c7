#pragma once
// FrmFirstInfo, the company master: creates a company and edits its name,
// address, amount unit, projection years and current year. A save hands over
// to the report options.
#include <QWidget>

#include "data/company_table.h"
#include "data/row_versions.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace fc::entry {
struct AppContext;
class CompanyPanel;
}  // namespace fc::entry

namespace fc::company {

class FirstInfoForm : public QWidget {
  Q_OBJECT
 public:
  explicit FirstInfoForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  // The company list of Frame5.
  void FillCmp();
  // Stored row to fields.
  void FillAll(const data::Company& c);
  // Fields to a row; the number is left to the caller.
  data::Company GetAll() const;

  QString unit() const { return unit_; }
  bool editMode() const { return editMode_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows the company being edited as stored now, as another user saved it.
  void reloadCompany();
  void buildDataPanel();
  void setUnit(const QString& letter);
  void edit();
  void chooseCompany();
  void save();
  // The checks of Save; false (with the message shown) when the entry is refused.
  bool entryAcceptable();
  // Writes the fields as the company being edited or as a new one; false (with
  // the message shown) when it failed.
  bool storeRecord();
  void viewAll();
  void cancel();
  // False (and the message shown, the focus back in the field) when the number
  // of years is above the limit.
  bool yearsWithinLimit();
  // The limit check on leaving the years field.
  void leaveYears();
  void showDbError(const QString& text);

  entry::AppContext& ctx_;
  QString unit_ = QStringLiteral("T");
  bool editMode_ = false;
  int editing_ = 0;        // number of the company opened for editing, 0 when none
  data::SaveGuard guard_;  // the version of its row as shown
  bool saved_ = false;
  bool unsaved_ = false;  // fields changed by the user and not saved
  bool filling_ = false;  // a stored row is being shown, not typed
  bool unloaded_ = false;
  bool placed_ = false;
  bool pendingLeaveCheck_ = false;  // the years field was left; its check is queued

  QGroupBox* frame1_;
  entry::CompanyPanel* frame5_;
  QGroupBox* fraView_;
  QLineEdit* name_;
  QPlainTextEdit* address_;
  QRadioButton* optT_;
  QRadioButton* optL_;
  QRadioButton* optC_;
  QLineEdit* years_;
  QLineEdit* cyear_;
  QTableWidget* dg_;
  QPushButton* cmdView_;
  QPushButton* cmdEdit_;
  QPushButton* cmdSave_;
  QPushButton* cmdClose_;
  QPushButton* cmdCancel_;
};

}  // namespace fc::company
