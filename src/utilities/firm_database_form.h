#pragma once
// Begin > Firm Database...: the address of the firm's database server, tested
// and remembered for the next start, or forgotten to go back to the desk's
// own file. A password typed here stays in memory for the test only.
#include <QWidget>
#include <optional>

#include "data/database_url.h"
#include "entry/app_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fc::utilities {

class FirmDatabaseForm : public QWidget {
  Q_OBJECT
 public:
  explicit FirmDatabaseForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  // The address the fields spell, or nothing after saying what is wrong.
  std::optional<data::ServerAddress> address();
  void test();      // CmdTest
  bool remember();  // CmdRemember
  void forget();    // CmdForget

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fill(const std::optional<data::ServerAddress>& a);
  void setStatus(const QString& text);

  entry::AppContext& ctx_;
  QLineEdit *host_, *port_, *database_, *user_, *password_;
  QComboBox* sslMode_;
  QLabel* status_;
  QPushButton *test_, *remember_, *forget_, *close_;
  bool unsaved_ = false;  // the fields differ from what is remembered
};

}  // namespace fc::utilities
