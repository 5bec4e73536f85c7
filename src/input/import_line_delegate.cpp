/*
 * Edits the mapping grid's line column through a combo box whose items carry each choice's index
 * in lineChoices() as item data, with -1 first for "Not used". setEditorData selects the item
 * whose data matches the model's Qt::UserRole value, and setModelData writes the selected data
 * back to that role.
 */
#include "input/import_line_delegate.h"

#include <QComboBox>

#include "core/import/import_preview.h"

namespace fc::input {

QString lineChoiceCaption(int choice) {
  const auto& choices = core::import::lineChoices();
  // Any index outside lineChoices(), -1 included, shows as "Not used".
  if (choice < 0 || choice >= static_cast<int>(choices.size())) return QStringLiteral("Not used");
  return QString::fromStdString(choices[static_cast<std::size_t>(choice)].caption);
}

QWidget* ImportLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("CmbLine"));
  box->addItem(lineChoiceCaption(-1), -1);
  const int n = static_cast<int>(core::import::lineChoices().size());
  for (int i = 0; i < n; ++i) box->addItem(lineChoiceCaption(i), i);
  box->setMaxVisibleItems(20);
  return box;
}

void ImportLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  // findData gives -1 for a value no item carries, which leaves the box with no current item.
  box->setCurrentIndex(box->findData(index.data(Qt::UserRole).toInt()));
}

void ImportLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  const int choice = box->currentData().toInt();
  // An unchanged choice writes nothing, so the model gets no setData call for a line left as it
  // was.
  if (choice == index.data(Qt::UserRole).toInt()) return;
  model->setData(index, choice, Qt::UserRole);
}

}  // namespace fc::input
