#pragma once
// The "Select Company Name" panel of the company and input screens: the company
// list, its OK button, the blinking F2 hint, and F2 to the company master.
#include <QGroupBox>
#include <QSqlDatabase>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace fc::entry {

struct AppContext;
struct AppState;

struct CompanyPanelNames {
  QString frame = QStringLiteral("Frame1");
  QString okButton = QStringLiteral("CmdOk");
  QString okCaption = QStringLiteral("O&K");
  bool blinkingHint = true;  // the norms screen has none
};

class CompanyPanel : public QGroupBox {
  Q_OBJECT
 public:
  CompanyPanel(const CompanyPanelNames& names, QWidget* parent = nullptr);

  // FillCmp: the company names in stored order, each carrying its number.
  void FillCmp(const QSqlDatabase& db);
  // FillCmp for a screen whose F2 goes to the company master, which opens
  // returnScreen again when it closes.
  void fillFor(AppContext& ctx, QWidget* screen, const QString& returnScreen);

  QComboBox* combo() const { return combo_; }
  QPushButton* okButton() const { return ok_; }
  QLabel* hint() const { return hint_; }
  QTimer* timer() const { return timer_; }

  // The number of the chosen list item, or 0 when none is chosen.
  int chosenCompany() const;
  // The chosen company, made the program's current one (when there is a state
  // to keep it); 0, with nothing recorded, when none is chosen.
  int takeChosen(AppState* state) const;

  // Once a company is chosen its figures take the panel's place, and the hint
  // stops recolouring.
  void handOverTo(QWidget* figures);

  // Timer1: recolours the hint.
  void recolourHint();

 Q_SIGNALS:
  // CmdOk, Enter in the list with text, a double-click, or an item taken from
  // the dropped-down list.
  void chosen();
  // F2 in the list.
  void newCompanyRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* combo_;
  QPushButton* ok_;
  QLabel* hint_;
  QTimer* timer_;
};

// F2 from a screen's company list: the screen closes, the company master opens
// and, when it closes, opens the screen named by returnScreen again.
void jumpToCompanyMaster(AppContext& ctx, QWidget* screen, const QString& returnScreen);

}  // namespace fc::entry
