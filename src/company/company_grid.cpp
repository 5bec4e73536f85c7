/*
 * Sets up and fills the company master's View All grid. Column widths and row height are given in
 * twips, and only the number columns are right-aligned.
 */
#include "company/company_grid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "company/twips.h"

namespace fc::company {

void setUpCompanyGrid(QTableWidget* dg) {
  dg->setColumnCount(4);
  dg->setHorizontalHeaderLabels({QStringLiteral("Company Name"), QStringLiteral("No.Of Year"),
                                 QStringLiteral("Current Year"), QStringLiteral("Amount In")});
  // These four widths add up to 6600 twips, the same sum the form uses for the grid's minimum
  // width.
  const int widths[] = {3200, 1000, 1200, 1200};
  for (int c = 0; c < 4; ++c) dg->setColumnWidth(c, twips(widths[c]));
  dg->horizontalHeader()->setStretchLastSection(false);
  dg->horizontalHeader()->setHighlightSections(false);
  dg->verticalHeader()->setVisible(false);
  dg->verticalHeader()->setDefaultSectionSize(twips(285));
  dg->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dg->setSelectionBehavior(QAbstractItemView::SelectRows);
  dg->setSelectionMode(QAbstractItemView::SingleSelection);
  dg->setWordWrap(false);
}

void fillCompanyGrid(QTableWidget* dg, const std::vector<data::Company>& companies) {
  // The cells are cleared before the row count changes, so a shorter list leaves no stale rows.
  // Each new item is handed to the table, which owns it.
  dg->clearContents();
  dg->setRowCount(static_cast<int>(companies.size()));
  int r = 0;
  for (const data::Company& c : companies) {
    const QString cells[] = {c.cmpname, QString::number(c.noofyear), QString::number(c.cyear),
                             data::amountUnitWord(c.amtin)};
    for (int col = 0; col < 4; ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      // Only the two number columns, years and current year, are right-aligned.
      if (col == 1 || col == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      dg->setItem(r, col, item);
    }
    ++r;
  }
}

}  // namespace fc::company
