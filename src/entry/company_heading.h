#pragma once
// The heading every input screen shows over its figures: the statement's title
// in bold, and the chosen company's name and amount unit, read-only.
#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace fc::entry {

QLabel* boldTitle(const QString& text, QWidget* parent);

struct CompanyHeading {
  QLineEdit* name = nullptr;   // "TxtCName"
  QLabel* amountIn = nullptr;  // "LblAmtIn"; nullptr when the screen shows no unit
};

// Adds "Company Name : " with its box, and "Amounts in : " with its label when
// asked, to the row.
CompanyHeading addCompanyHeading(QBoxLayout* row, QWidget* parent, bool withAmountUnit);

}  // namespace fc::entry
