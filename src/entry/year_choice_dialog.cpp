/*
 * Shows the offered years as checkable labels with OK and Cancel. years_ keeps the years in row
 * order, so chosen reads row i's tick as years_[i]. Every tick change re-enables or disables OK.
 */
#include "entry/year_choice_dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/year_columns.h"
#include "entry/command_buttons.h"

namespace fc::entry {

YearChoiceDialog::YearChoiceDialog(const YearChoice& choice, QWidget* parent) : QDialog(parent), years_(choice.years) {
  setObjectName(choice.formName);
  setWindowTitle(choice.title);
  auto* v = new QVBoxLayout(this);
  auto* text = new QLabel(choice.text, this);
  text->setWordWrap(true);
  v->addWidget(text);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LstYears"));
  for (int year : years_) {
    auto* item = new QListWidgetItem(QString::fromStdString(core::yearLabel(year)), list_);
    // Checkable but not editable, so a year label cannot be renamed in place.
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(Qt::Checked);
  }
  list_->setCurrentRow(0);
  // As tall as its years, up to a dozen; more scroll.
  const int rows = std::clamp(static_cast<int>(years_.size()), 3, 12);
  list_->setFixedHeight(list_->sizeHintForRow(0) * rows + 2 * list_->frameWidth() + 4);
  v->addWidget(list_);
  text->setBuddy(list_);

  ok_ = commandButton(QStringLiteral("O&K"), QStringLiteral("CmdOk"), this);
  auto* cancel = commandButton(QStringLiteral("&Cancel"), QStringLiteral("CmdCancel"), this);
  // Default, so Enter in the list accepts the choice.
  ok_->setDefault(true);
  v->addLayout(centredButtonRow({ok_, cancel}, 80));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemChanged, this, [this] { ok_->setEnabled(!chosen().empty()); });
  list_->setFocus();
  // Wide enough that the window manager need not cut the title short.
  const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(choice.title);
  // 320 pixels is the floor; 160 leaves room for the title bar's buttons, as in the message boxes.
  setMinimumWidth(std::max(320, titleWidth + 160));
}

std::vector<int> YearChoiceDialog::chosen() const {
  std::vector<int> out;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked) out.push_back(years_[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace fc::entry
