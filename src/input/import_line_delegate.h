#pragma once
// The mapping grid's line column: shown as the line's caption, edited as a
// choice of every statement line or "Not used". The choice is kept in the
// item's Qt::UserRole as its index in lineChoices(), -1 for "Not used".
#include <QStyledItemDelegate>

namespace fc::input {

class ImportLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The caption a choice shows: the line's, or "Not used".
QString lineChoiceCaption(int choice);

}  // namespace fc::input
