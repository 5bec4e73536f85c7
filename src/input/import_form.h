#pragma once
// FrmImport: a year's actual figures from the client's accounts. The file's
// ledgers are shown with the line each goes to (the company's remembered
// mapping over the defaults), new and unmapped ones marked; the checks and the
// year's statement lines before and after follow every change. Import writes
// the year as the command line does, after naming any stored figures it
// replaces; "Undo Last Import" puts back what the last import replaced.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/import/ledger_mapping.h"
#include "core/import/year_import.h"
#include "data/company_table.h"
#include "data/row_versions.h"
#include "entry/app_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace fc::entry {
class CompanyPanel;
}

namespace fc::input {

class ImportForm : public QWidget {
  Q_OBJECT
 public:
  // Columns of the mapping grid.
  enum Column { Ledger, Group, Amount, Line, Note, Columns };

  explicit ImportForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  void showCompany(int cmpno);
  // Reads the file named in the file box; false, with the reason told, when it cannot be read.
  bool readFile();
  // The ledger of the grid's row to the choice (an index of lineChoices(), -1: not used).
  void chooseLine(int row, int choice);
  bool Import();
  bool undoImport();
  // Remembers the mapping as it stands, as an import would (the save of the screen).
  bool Save();

  QComboBox* year() const { return year_; }
  QLineEdit* file() const { return file_; }
  QLineEdit* closingStock() const { return closingStock_; }
  QLineEdit* instalments() const { return instalments_; }
  QTableWidget* mapping() const { return mapping_; }
  QTableWidget* preview() const { return preview_; }
  QLabel* checks() const { return checks_; }
  QCheckBox* onlyUnmapped() const { return onlyUnmapped_; }
  bool unsaved() const { return unsaved_; }
  const std::optional<core::import::YearImport>& computed() const { return computed_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void chooseCompany();
  void browse();
  void fillMapping();
  void showRow(int row);
  void filterRows();
  void recompute();
  void showChecks();
  void showPreview();
  std::optional<double> rupeesIn(const QLineEdit* box, const QString& what, QStringList& problems) const;
  int chosenYear() const;

  entry::AppContext& ctx_;
  entry::CompanyPanel* panel_ = nullptr;
  QWidget* data_ = nullptr;
  QLabel* cname_ = nullptr;
  QComboBox* year_ = nullptr;
  QLineEdit* file_ = nullptr;
  QLineEdit* closingStock_ = nullptr;
  QLineEdit* instalments_ = nullptr;
  QTableWidget* mapping_ = nullptr;
  QCheckBox* onlyUnmapped_ = nullptr;
  QLabel* checks_ = nullptr;
  QTableWidget* preview_ = nullptr;
  QPushButton* close_ = nullptr;
  std::optional<data::Company> company_;
  std::vector<core::import::MappedLedger> ledgers_;
  std::vector<bool> fresh_;  // a ledger the remembered mapping does not know, by row
  std::vector<std::string> fileWarnings_;
  QStringList amountProblems_;
  std::optional<core::import::YearImport> computed_;
  data::SaveGuard guard_;  // the versions of the year's rows the preview showed
  int previewYear_ = 0;    // the year they are of
  bool loading_ = false;
  bool unsaved_ = false;  // lines chosen since the file was read, imported or remembered
};

QWidget* createImport(entry::AppContext& ctx);

}  // namespace fc::input
