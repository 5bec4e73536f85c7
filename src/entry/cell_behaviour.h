#pragma once
// The keyboard rules every data screen shares, attached to a QLineEdit:
// Enter and Down move on as Tab does, Up moves back, amount cells accept only
// the characters of a sum, select their text when entered and turn a typed sum
// into its value when left.
#include <QObject>
#include <functional>

class QLineEdit;

namespace fc::entry {

enum CellRule : unsigned {
  Movement = 1u << 0,    // Enter/Down next field, Up previous field
  KeyFilter = 1u << 1,   // digits, "+", "-", "." and Backspace only
  SelectAll = 1u << 2,   // whole text selected when the cell is entered
  SumOnLeave = 1u << 3,  // typed sum replaced by its value when left
};

// The four kinds of field.
inline constexpr unsigned kAmountCell = Movement | KeyFilter | SelectAll | SumOnLeave;
inline constexpr unsigned kPercentCell = Movement;
inline constexpr unsigned kNumericField = Movement | KeyFilter;
inline constexpr unsigned kTextField = Movement;

struct CellOptions {
  unsigned rules = kAmountCell;
  // When it holds, the summed value is formatted "###0.00"; when empty, never.
  std::function<bool()> formatWhen;
  // Replaces the value before it is written back (whole units on some screens).
  std::function<double(double)> transform;
  // Replaces the "###0.00" format (export sales use "####.00").
  std::function<QString(double)> format;
  // Handles a movement key itself; returns true when it did (jumps between tab pages).
  std::function<bool(int key)> onMoveKey;
  // Runs after the leave rule, with the text the cell was left holding.
  std::function<void(const QString& text)> onLeft;
};

class CellBehaviour : public QObject {
  Q_OBJECT
 public:
  // Installs itself on the edit and is owned by it.
  static CellBehaviour* attach(QLineEdit* edit, CellOptions options);

  // The leave rule on a text, as the cell would apply it; empty stays empty.
  static QString leaveText(const QString& text, const CellOptions& options);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CellBehaviour(QLineEdit* edit, CellOptions options);
  QLineEdit* edit_;
  CellOptions options_;
};

// The numeric key filter on one character: true when it may be typed.
bool numericKeyAllowed(QChar c);

// The number a cell holds: 0 when it is empty, holds no number, or there is no cell.
double cellValue(const QLineEdit* cell);

}  // namespace fc::entry
