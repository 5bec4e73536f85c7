#pragma once
// The frame of an input screen that keeps lists of one company (its term
// loans, Form I): the company panel; once a company is chosen, its name in
// bold over the screen's own lists and a Save / Close row under them; and the
// save question on every road out with unsaved changes.
#include <QWidget>

#include "entry/app_context.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace fc::entry {
class CompanyPanel;
}

namespace fc::input {

class CompanyListsScreen : public QWidget {
  Q_OBJECT
 public:
  // Shows the company's lists.
  virtual void showCompany(int cmpno) = 0;
  // Writes the lists as typed; false, with a message, when nothing was written.
  virtual bool Save() = 0;
  bool unsaved() const { return unsaved_; }

 protected:
  // `name` is the screen's control name, which F2 to the company master
  // reopens; `alertTitle` heads its messages.
  CompanyListsScreen(entry::AppContext& ctx, const QString& name, const QString& title, const QString& alertTitle,
                     QWidget* parent);

  // Where the screen lays its lists, under the company's name.
  QVBoxLayout* lists() const { return lists_; }
  // Puts the Save / Close row under the lists; once, after them.
  void addSaveAndClose();
  void closeEvent(QCloseEvent* e) override;

  entry::AppContext& ctx_;
  QWidget* data_ = nullptr;  // the company's part, hidden until one is chosen
  QLabel* cname_ = nullptr;
  int cmpno_ = 0;
  bool loading_ = false;  // lines being put in by the screen, not typed
  bool unsaved_ = false;

 private:
  void chooseCompany();

  QString alertTitle_;
  entry::CompanyPanel* panel_ = nullptr;
  QVBoxLayout* lists_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace fc::input
