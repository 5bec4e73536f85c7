#pragma once
// FrmFreshProp, the report options of one company: existing or new company,
// years of past statements, the bank-finance method and the figure option.
#include <QWidget>
#include <optional>
#include <vector>

#include "data/company_table.h"
#include "data/row_versions.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace fc::entry {
struct AppContext;
class CompanyPanel;
}  // namespace fc::entry

namespace fc::company {

class FreshPropForm : public QWidget {
  Q_OBJECT
 public:
  explicit FreshPropForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  void FillCmp();
  // Loads the company the options are written for and shows its answers.
  void SelCmp(int cmpno);
  // Stored codes to option buttons.
  void FillAll(const data::Company& c);
  void EnableAll();
  void DisableAll();

  // The company a save writes to; empty when none is loaded.
  const std::optional<data::Company>& loaded() const { return row_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Question {
    QGroupBox* frame;
    std::vector<QRadioButton*> options;
  };
  Question addQuestion(const QString& frameName, const QString& title, const QString& optionPrefix,
                       const QStringList& captions);
  void chooseCompany();
  // Loads the company and shows its questions in place of the company list.
  void showQuestionsFor(int cmpno);
  void focusFirstQuestion();
  // True when every question shown has an answer; otherwise says which one is
  // open and puts the focus there.
  bool allAnswered();
  static void clear(const Question& q);
  void saveOptions();
  // Writes the answers shown; false (with the message shown) when it failed.
  bool storeOptions();
  // The 1-based option chosen in a question, 0 when none.
  static int chosenOption(const Question& q);
  static void select(const Question& q, int option);

  entry::AppContext& ctx_;
  std::optional<data::Company> row_;
  data::SaveGuard guard_;  // the version of its row as shown
  bool placed_ = false;
  bool unsaved_ = false;  // answers changed by the user and not saved

  entry::CompanyPanel* frame5_;
  Question cmpType_;
  Question osBs_;
  Question method_;
  Question figr_;
  QPushButton* cmdOk_;
  QPushButton* cmdClose_;
};

}  // namespace fc::company
