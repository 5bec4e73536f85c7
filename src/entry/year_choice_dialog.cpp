#include "entry/year_choice_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/year_columns.h"
#include "entry/command_buttons.h"

namespace fc::entry {

YearChoiceDialog::YearChoiceDialog(const YearChoice& choice, QWidget* parent)
    : QDialog(parent), years_(choice.years) {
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
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(Qt::Checked);
  }
  list_->setCurrentRow(0);
  // A short list needs no scrolling: it is as tall as its years.
  const int rows = std::min(static_cast<int>(years_.size()), 12);
  list_->setMinimumHeight(list_->sizeHintForRow(0) * std::max(rows, 3) + 2 * list_->frameWidth() + 4);
  v->addWidget(list_, 1);
  text->setBuddy(list_);

  ok_ = commandButton(QStringLiteral("O&K"), QStringLiteral("CmdOk"), this);
  auto* cancel = commandButton(QStringLiteral("&Cancel"), QStringLiteral("CmdCancel"), this);
  ok_->setDefault(true);
  v->addLayout(centredButtonRow({ok_, cancel}, 80));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemChanged, this, [this] { ok_->setEnabled(!chosen().empty()); });
  list_->setFocus();
}

std::vector<int> YearChoiceDialog::chosen() const {
  std::vector<int> out;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->checkState() == Qt::Checked) out.push_back(years_[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace fc::entry
