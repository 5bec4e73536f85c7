/*
 * Builds the heading pieces of the input screens. Each widget is created under the given parent,
 * and the company pieces are added in turn to the caller's row. The caller gets the name box, and
 * the unit label when one was asked for, so it can fill them.
 */
#include "entry/company_heading.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace fc::entry {

QLabel* boldTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  // Only the weight changes; the label's own font family and size are kept.
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setAlignment(Qt::AlignCenter);
  return title;
}

CompanyHeading addCompanyHeading(QBoxLayout* row, QWidget* parent, bool withAmountUnit) {
  CompanyHeading h;
  row->addWidget(new QLabel(QStringLiteral("Company Name : "), parent));
  h.name = new QLineEdit(parent);
  h.name->setObjectName(QStringLiteral("TxtCName"));
  h.name->setReadOnly(true);
  h.name->setMinimumWidth(280);
  row->addWidget(h.name);
  if (withAmountUnit) {
    row->addWidget(new QLabel(QStringLiteral("Amounts in : "), parent));
    h.amountIn = new QLabel(parent);
    h.amountIn->setObjectName(QStringLiteral("LblAmtIn"));
    h.amountIn->setMinimumWidth(80);
    row->addWidget(h.amountIn);
  }
  return h;
}

}  // namespace fc::entry
