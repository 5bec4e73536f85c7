/*
 * Answers the program's questions with modal Qt dialogs parented to parent_: QMessageBox for
 * messages, YearChoiceDialog for years, and QInputDialog for passwords. The show method maps the
 * icon and the button set onto the box, and turns the pressed button back into a MsgAnswer.
 */
#include "entry/qt_messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "entry/year_choice_dialog.h"

namespace fc::entry {

MsgAnswer QtMessages::show(const Message& m) {
  QMessageBox box(parent_);
  box.setText(m.text);
  box.setWindowTitle(m.title);
  // A short message makes a narrow box, and the window manager then cuts its
  // title short: the box is made wide enough for the title and the title
  // bar's buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The title is measured in the font Qt uses for MDI title bars, and 160 pixels is added as
    // room for the title bar's buttons.
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(m.title) + 160;
    // The spacer sits in a new bottom row spanning every column, so it widens the box without
    // moving its contents.
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  switch (m.icon) {
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::None:
      break;
  }
  if (m.buttons == MsgButtons::YesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // Any result but Yes or No, including Escape, counts as Cancel.
    return answer == QMessageBox::Yes ? MsgAnswer::Yes : answer == QMessageBox::No ? MsgAnswer::No : MsgAnswer::Cancel;
  }
  if (m.buttons == MsgButtons::ReloadOverwriteCancel) {
    QPushButton* reload = box.addButton(QStringLiteral("&Reload"), QMessageBox::AcceptRole);
    reload->setObjectName(QStringLiteral("cmdReload"));
    QPushButton* overwrite = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
    overwrite->setObjectName(QStringLiteral("cmdOverwrite"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Nothing is replaced by a key pressed in haste: Enter reloads, Escape keeps the screen.
    box.setDefaultButton(reload);
    box.setEscapeButton(cancel);
    box.exec();
    // Any button but Reload or Overwrite, Cancel among them, gives Cancel.
    if (box.clickedButton() == reload) return MsgAnswer::Reload;
    return box.clickedButton() == overwrite ? MsgAnswer::Overwrite : MsgAnswer::Cancel;
  }
  if (m.buttons == MsgButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than Yes, such as Escape, gives No.
    return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
  }
  // Plain Ok box: the answer is Ok however the box is closed.
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return MsgAnswer::Ok;
}

std::optional<std::vector<int>> QtMessages::chooseYears(const YearChoice& c) {
  YearChoiceDialog dialog(c, parent_);
  // Cancel or closing the dialog gives nothing; otherwise the years ticked, in the order offered.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

std::optional<QString> QtMessages::password(const QString& text, const QString& title) {
  QInputDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("password"));
  dialog.setWindowTitle(title);
  dialog.setLabelText(text);
  dialog.setTextEchoMode(QLineEdit::Password);
  // An empty password counts as cancelled, so callers never get an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.textValue().isEmpty()) return std::nullopt;
  return dialog.textValue();
}

}  // namespace fc::entry
