// What the cells of the yearly input screen do: follow the typed figures with
// percentages and totals, project percentages, carry opening stocks forward and
// move between cells, tab pages and columns.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "core/numbers.h"
#include "entry/cell_behaviour.h"
#include "input/year_column_screen.h"

namespace fc::input {

using namespace core::statements;

namespace {

QString amountText(double v) {
  return QString::fromStdString(core::formatAmount(v));
}

}  // namespace

const ColumnValues* YearColumnScreen::previousOf(int k) const {
  // Growth has no previous column in the first saved column.
  return k > cols_.firstSaved() ? &values_[k - 1] : nullptr;
}

void YearColumnScreen::setCellText(QLineEdit* cell, const QString& text) {
  if (cell && cell->text() != text) cell->setText(text);
}

void YearColumnScreen::showTotals(int k, const std::vector<int>& changed) {
  for (int t : changed) {
    QLabel* l = cells_[k].totals[t];
    if (!l) continue;
    l->setText(QString::fromStdString(values_[k].totalTexts[t]));
    if (t == balanceCheck_) {
      // An unbalanced sheet is kept as typed; the difference is there to be seen.
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText,
                 values_[k].totals[t] != 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
      l->setPalette(p);
    }
  }
}

void YearColumnScreen::recomputeColumn(int k, Ref what) {
  std::vector<int> changed;
  recompute(*set_.def, values_[k], previousOf(k), what, &changed);
  showTotals(k, changed);
}

void YearColumnScreen::amountChanged(int item, int k, const QString& text) {
  const double v = core::textToNumber(text.toStdString());
  values_[k].items[item] = v;
  if (filling_) return;
  keepMarkOf(cells_[k].amounts[item], v);
  // Growth against the column before, only while figures are being entered; a
  // division by zero leaves the percentage as it was.
  if ((editFlag_ || newEntry_) && !projecting_) {
    auto growth = [this](int item2, int to) {
      if (!cols_.hasPercent(to) || to < 1 || to >= cols_.count()) return;
      if (!cells_[to - 1].amounts[item2] || !cells_[to].amounts[item2]) return;
      const auto g = growthPercent(values_[to - 1].items[item2], values_[to].items[item2]);
      if (g) setCellText(cells_[to].percents[item2], amountText(*g));
    };
    if (k == 0)
      growth(item, 1);
    else if (v != 0)
      growth(item, k);
  }
  if (loaded_) recomputeColumn(k, {Ref::Kind::Item, item});
  // A closing stock renews the opening stock of its own column from the column
  // before, and that of the next column from itself, so that no opening stock
  // is left behind when a closing stock is corrected.
  for (size_t i = 0; i < set_.def->items.size(); ++i) {
    if (set_.def->items[i].carriedFrom != item) continue;
    if (k > cols_.firstSaved()) carryOpeningStocks(k, static_cast<int>(i));
    if (k + 1 <= cols_.last() && k >= cols_.firstSaved()) carryOpeningStocks(k + 1, static_cast<int>(i));
  }
}

void YearColumnScreen::percentEdited(int item, int k) {
  if (ctx_.host == nullptr || ctx_.host->calcMode() != entry::CalcMode::Percentage) return;
  if (!editFlag_ && !newEntry_) return;
  const QString text = cells_[k].percents[item]->text();
  const double p = core::textToNumber(text.toStdString());
  // The later columns show the percentage as the typed one shows once left.
  const QString copied = text.trimmed().isEmpty() ? QString() : amountText(p);
  projecting_ = true;
  // The percentage of column k carries every later column from the one before it.
  for (int i = k; i <= cols_.lastPercent(); ++i) {
    if (i != k) setCellText(cells_[i].percents[item], copied);
    setCellText(cells_[i + 1].amounts[item], amountText(projectedAmount(values_[i].items[item], p)));
  }
  projecting_ = false;
}

void YearColumnScreen::carryOpeningStocks(int k, int onlyItem) {
  if (k <= cols_.firstSaved()) return;
  for (size_t i = 0; i < set_.def->items.size(); ++i) {
    const int from = set_.def->items[i].carriedFrom;
    if (from < 0 || (onlyItem >= 0 && onlyItem != static_cast<int>(i))) continue;
    QLineEdit* op = cells_[k].amounts[i];
    if (!op) continue;
    setCellText(op, amountText(values_[k - 1].items[from]));
    op->setReadOnly(true);
  }
}

bool YearColumnScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && !filling_) {
    // An opening stock takes the closing stock of the column before when it is entered.
    for (int k = cols_.firstSaved() + 1; k < static_cast<int>(cells_.size()); ++k)
      for (size_t i = 0; i < set_.def->items.size(); ++i)
        if (cells_[k].amounts[i] == watched && set_.def->items[i].carriedFrom >= 0) {
          const int from = set_.def->items[i].carriedFrom;
          auto* op = cells_[k].amounts[i];
          setCellText(op, amountText(values_[k - 1].items[from]));
          op->setReadOnly(true);
          return false;
        }
  }
  return QWidget::eventFilter(watched, event);
}

void YearColumnScreen::focusCell(int item, int k, bool percent) {
  if (k < 0 || k >= static_cast<int>(cells_.size())) return;
  const auto& list = percent ? cells_[k].percents : cells_[k].amounts;
  if (item < 0 || item >= static_cast<int>(list.size()) || !list[item]) return;
  const int p = set_.def->items[item].page;
  tab_->setCurrentIndex(p);
  // Scroll the page so that the cell's frame is among the nine shown.
  const int frame = percent ? core::YearColumns::percentFrame(k) : core::YearColumns::amountFrame(k);
  QScrollBar* s = scrolls_[p];
  const int slot = cols_.frameSlot(frame, s->value());
  if (slot < 0)
    s->setValue(s->value() + slot);
  else if (slot >= core::YearColumns::kVisibleFrames)
    s->setValue(s->value() + slot - core::YearColumns::kVisibleFrames + 1);
  list[item]->setFocus(Qt::OtherFocusReason);
  lines_[p]->ensureWidgetVisible(list[item]);
}

void YearColumnScreen::focusFirstCell() {
  const bool percent = ctx_.host && ctx_.host->calcMode() == entry::CalcMode::Percentage;
  focusCell(set_.def->firstItem, percent ? cols_.firstPercent() : cols_.firstSaved(), percent);
}

bool YearColumnScreen::moveKey(int item, int k, bool percent, int key) {
  const StatementDef& def = *set_.def;
  const QLineEdit* cell = percent ? cells_[k].percents[item] : cells_[k].amounts[item];
  const KeyMove m = def.keyMove(item, percent ? CellKind::Percent : CellKind::Amount,
                                key == Qt::Key_Up ? MoveKey::Up : MoveKey::Down, entry::cellValue(cell));
  switch (m.kind) {
    case KeyMove::Kind::Cell:
      focusCell(m.item, k, percent);
      return true;
    case KeyMove::Kind::Ignore:
      return true;
    case KeyMove::Kind::TabOrder:
      return false;
    case KeyMove::Kind::NextColumn:
      break;
  }
  // Last line item of the statement: the next column up to the last projected
  // year, so that every column is reached from the keyboard; then back to the first.
  const int first = percent ? cols_.firstPercent() : cols_.firstSaved();
  const int lastOfKind = percent ? cols_.lastPercent() : cols_.last();
  focusCell(m.item, k < lastOfKind ? k + 1 : first, percent);
  return true;
}

}  // namespace fc::input
