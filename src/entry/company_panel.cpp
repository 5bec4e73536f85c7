/*
 * Implements the company selection panel around an editable combo box filled from the company
 * table. A choice is signalled by OK, Enter, a double-click, or a pick from the dropped list
 * through ListPicker, and the screen reads it back with chosenCompany or takeChosen. F2 emits
 * newCompanyRequested, which fillFor wires to jumpToCompanyMaster. A one-second timer recolours
 * the hint until handOverTo stops it.
 */
#include "entry/company_panel.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include "core/hint_colour.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "entry/app_context.h"
#include "entry/list_picker.h"

namespace fc::entry {

CompanyPanel::CompanyPanel(const CompanyPanelNames& names, QWidget* parent)
    : QGroupBox(QStringLiteral("Select Company Name"), parent) {
  setObjectName(names.frame);
  auto* caption = new QLabel(QStringLiteral("Company Name : "), this);
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("CmbCmpName"));
  // Editable so a name can be typed; NoInsert stops typed text from becoming an item, so the list
  // holds only stored companies.
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->setMinimumContentsLength(30);
  ok_ = new QPushButton(names.okCaption, this);
  ok_->setObjectName(names.okButton);
  hint_ = new QLabel(QStringLiteral("Press F2 for New Company"), this);
  hint_->setObjectName(QStringLiteral("LblNewCmp"));
  hint_->setVisible(names.blinkingHint);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(1000);
  if (names.blinkingHint) {
    connect(timer_, &QTimer::timeout, this, &CompanyPanel::recolourHint);
    timer_->start();
  }
  auto* row = new QHBoxLayout(this);
  row->addWidget(caption);
  row->addWidget(combo_, 1);
  row->addWidget(ok_);
  row->addWidget(hint_);
  connect(ok_, &QPushButton::clicked, this, &CompanyPanel::chosen);
  // Filtered on both the combo box and its line edit, because an editable combo's key presses may
  // reach either.
  combo_->installEventFilter(this);
  if (combo_->lineEdit()) combo_->lineEdit()->installEventFilter(this);
  // Taken from the open list with the mouse or the keys: chosen as Enter chooses.
  connect(new ListPicker(combo_), &ListPicker::picked, this, &CompanyPanel::chosen);
}

// A master that cannot be read leaves the list empty; the screen still opens.
void CompanyPanel::FillCmp(const QSqlDatabase& db) {
  combo_->clear();
  std::vector<data::CompanyName> companies;
  try {
    companies = data::CompanyTable(db).names();
  } catch (const data::DbError&) {
    return;
  }
  for (const data::CompanyName& c : companies) combo_->addItem(c.cmpname, c.cmpno);
  // No item starts chosen and the text is emptied, so chosenCompany gives 0 until a name is picked
  // or typed.
  combo_->setCurrentIndex(-1);
  combo_->setEditText(QString());
}

void CompanyPanel::fillFor(AppContext& ctx, QWidget* screen, const QString& returnScreen) {
  FillCmp(ctx.db);
  // ctx is captured by reference, so it must outlive the screen that receives the signal.
  connect(this, &CompanyPanel::newCompanyRequested, screen,
          [&ctx, screen, returnScreen] { jumpToCompanyMaster(ctx, screen, returnScreen); });
}

int CompanyPanel::chosenCompany() const {
  const int i = combo_->currentIndex();
  // A current item whose text differs from the edit text was typed over. Example: item "Alpha"
  // current, text "beta co": the case-insensitive exact match finds "Beta Co" if listed, or else
  // the result is 0.
  if (i < 0 || combo_->itemText(i) != combo_->currentText()) {
    // Typed text picks the item it names exactly, as choosing it from the list would.
    const int found = combo_->findText(combo_->currentText(), Qt::MatchFixedString);
    return found < 0 ? 0 : combo_->itemData(found).toInt();
  }
  return combo_->itemData(i).toInt();
}

int CompanyPanel::takeChosen(AppState* state) const {
  const int cmpno = chosenCompany();
  if (cmpno != 0 && state) {
    state->currentCompany = cmpno;
    // The name recorded is the list item's spelling of the chosen number, not the typed text.
    state->currentCompanyName = combo_->itemText(combo_->findData(cmpno));
  }
  return cmpno;
}

void CompanyPanel::handOverTo(QWidget* figures) {
  figures->setVisible(true);
  setVisible(false);
  timer_->stop();
}

void CompanyPanel::recolourHint() {
  // Freshly seeded from the clock on every tick of the timer.
  QRandomGenerator rng(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
  QPalette p = hint_->palette();
  const QColor back = p.color(QPalette::Window);
  // Any colour of the blink, but never one that fades into the panel behind it.
  const core::Rgb c =
      core::readableOn(core::hintColour(rng.generateDouble(), rng.generateDouble(), rng.generateDouble()),
                       {back.red(), back.green(), back.blue()});
  p.setColor(QPalette::WindowText, QColor(c.red, c.green, c.blue));
  hint_->setPalette(p);
}

bool CompanyPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_F2) {
      Q_EMIT newCompanyRequested();
      return true;
    }
    // Enter over empty text is passed on to the combo box's own handling.
    if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && !combo_->currentText().isEmpty()) {
      Q_EMIT chosen();
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && !combo_->currentText().isEmpty()) {
    Q_EMIT chosen();
    return true;
  }
  return QGroupBox::eventFilter(watched, event);
}

void jumpToCompanyMaster(AppContext& ctx, QWidget* screen, const QString& returnScreen) {
  ctx.state->returnScreen = returnScreen;
  // When the host is not also a QObject, the screen still closes but no master is opened.
  ScreenHost* host = ctx.host;
  screen->close();
  // The master opens once the closing screen is gone, so the one-screen rule holds.
  if (auto* owner = dynamic_cast<QObject*>(host))
    QTimer::singleShot(0, owner, [host] { host->openScreen(QStringLiteral("FrmFirstInfo")); });
}

}  // namespace fc::entry
