/*
 * Builds and fills the break-even screen: a menu of four page actions plus print and close, a
 * title block, and four framed grids of three year columns each, whose labels are found again by
 * object name (for example "LblA_4"). showFigures takes a job's record source, sorts its BreakEven
 * rows by period text and hands them to load. load shows one column per row, hides unused columns
 * and page menus, and writes each figure with its share of production value. The amount unit and
 * figure style come from the company found by the first row's cmpno. print sends the same records
 * through the report engine and keeps the preview it opens.
 */
#include "output/be_report_form.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <algorithm>

#include "core/numbers.h"
#include "core/statements/break_even.h"
#include "data/app_home.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "entry/messages.h"
#include "entry/preview_opening.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/report_settings.h"

namespace fc::output {

namespace {

const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
// Every value row has this fixed height, so the caption column and each year's columns line up row
// by row; year headings take twice this to leave room for wrapping.
constexpr int kRowHeight = 22;

struct Line {
  const char* label;    // the value label of each year column
  const char* column;   // its BreakEven column
  const char* caption;  // the row caption
  const char* share;    // the "% of PV" label beside it, or nullptr
};

// The order here is the row order of every grid, and the five entries with a share label must stay
// in the order of the shares array built in load.
constexpr Line kLines[] = {
    {"LblICValue", "icvalue", "Installed capacity : Value", nullptr},
    {"LblICQuantity", "icquantity", "Installed capacity : Quantity (units as entered)", nullptr},
    {"LblA", "A", "A) Production value (PV)", nullptr},
    {"LblAii", "A%", "PV as % of Instal. capacity", nullptr},
    {"LblB", "B", "B) Variable expenses", "LblPVB"},
    {"LblC", "C", "C) Contribution (A-B)", "LblPVC"},
    {"LblD", "D", "D) Fixed & semi-fixed expenses", "LblPVD"},
    {"LblE", "E", "E) Operating profit after interest (C-D)", "LblPVE"},
    {"LblF", "F", "F) Break-even sales (D*A/C)", "LblPVF"},
    {"LblG", "G", "G) B.E.Sales as % of Inst. Cap.", nullptr},
    {"LblH", "H", "H) B.E.P. (quantity, units as entered)", nullptr},
};

// Joins a base name and a column index: indexed("LblB", 7) gives "LblB_7", the name value() later
// looks up.
QString indexed(const char* name, int column) {
  return QLatin1String(name) + QLatin1Char('_') + QString::number(column);
}

// A fixed-height label carrying the object name it is found by; an empty name leaves it unnamed.
QLabel* cell(const QString& name, const QString& text, Qt::Alignment align, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setFixedHeight(kRowHeight);
  return l;
}

}  // namespace

BeReportForm::BeReportForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("Break - Even Analysis"));
  auto* outer = new QVBoxLayout(this);

  auto* menu = new QMenuBar(this);
  // Each action shows the page of the same index; the pages after the first are shown or hidden by
  // load according to the row count.
  const char* pageNames[kPages] = {"MNUFIRSTPG", "MNUSECONDPG", "MNUTHIRDPG", "MNUFOURTHPG"};
  const char* pageCaptions[kPages] = {"&FIRST PAGE", "&SECOND PAGE", "&THIRD PAGE", "FOU&RTH PAGE"};
  for (int p = 0; p < kPages; ++p) {
    pageMenus_[p] = menu->addAction(QLatin1String(pageCaptions[p]));
    pageMenus_[p]->setObjectName(QLatin1String(pageNames[p]));
    connect(pageMenus_[p], &QAction::triggered, this, [this, p] { showPage(p); });
  }
  QAction* printAction = menu->addAction(QStringLiteral("&PRINT"));
  printAction->setObjectName(QStringLiteral("MNUPRINT"));
  connect(printAction, &QAction::triggered, this, &BeReportForm::print);
  QAction* closeAction = menu->addAction(QStringLiteral("C&LOSE"));
  closeAction->setObjectName(QStringLiteral("MNUCLOSE"));
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  outer->setMenuBar(menu);

  auto* title = new QLabel(QStringLiteral("BREAK - EVEN ANALYSIS"), this);
  title->setObjectName(QStringLiteral("LblTitle"));
  title->setAlignment(Qt::AlignCenter);
  QFont big = title->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() + 4);
  title->setFont(big);
  outer->addWidget(title);
  company_ = new QLabel(this);
  company_->setObjectName(QStringLiteral("LblCmpName"));
  company_->setAlignment(Qt::AlignCenter);
  QFont bold = company_->font();
  bold.setBold(true);
  company_->setFont(bold);
  outer->addWidget(company_);
  auto* unitRow = new QHBoxLayout;
  unitRow->addStretch();
  unitRow->addWidget(new QLabel(QStringLiteral("Amounts In : "), this));
  amountsIn_ = new QLabel(this);
  amountsIn_->setObjectName(QStringLiteral("LblAmtIn"));
  unitRow->addWidget(amountsIn_);
  outer->addLayout(unitRow);

  // One grid a page, so the captions and every year's figures share their
  // rows; each year's frame lies behind its two columns.
  for (int p = 0; p < kPages; ++p) {
    auto* page = new QFrame(this);
    page->setObjectName(QStringLiteral("FRA%1").arg(p + 1));
    page->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(0);
    // Row 0 holds the year heading, row 1 the "% of PV" heading and rows 2 to 12 the eleven lines,
    // so lastRow is 13, a stretch row that keeps the figures at the top.
    const int lastRow = static_cast<int>(std::size(kLines)) + 2;
    for (int i = 0; i < static_cast<int>(std::size(kLines)); ++i)
      grid->addWidget(cell({}, QLatin1String(kLines[i].caption), Qt::AlignLeft, page), i + 2, 0);
    grid->setColumnStretch(0, 4);
    for (int k = 0; k < kColumnsPerPage; ++k) {
      // Column indexes run across pages: page 2, slot 1 is year column 7, placed at grid columns 3
      // and 4.
      const int c = p * kColumnsPerPage + k;
      const int at = 1 + 2 * k;
      auto* year = new QFrame(page);
      year->setObjectName(indexed("FraY", c));
      year->setFrameShape(QFrame::StyledPanel);
      // The frame spans all 14 grid rows and both columns of its year, so it is drawn behind the
      // labels added over it.
      grid->addWidget(year, 0, at, lastRow + 1, 2);
      QLabel* heading = cell(indexed("LblYear", c), {}, Qt::AlignHCenter, page);
      heading->setFont(bold);
      heading->setWordWrap(true);
      heading->setFixedHeight(2 * kRowHeight);
      grid->addWidget(heading, 0, at, 1, 2);
      QLabel* shareHeading = cell({}, QStringLiteral("% of PV"), Qt::AlignHCenter, page);
      grid->addWidget(shareHeading, 1, at + 1);
      // All nineteen widgets of a column (frame, two headings, eleven values, five shares) are
      // kept together so that load can show or hide the column as a whole.
      std::vector<QWidget*>& shown = columnWidgets_[c];
      shown = {year, heading, shareHeading};
      for (int i = 0; i < static_cast<int>(std::size(kLines)); ++i) {
        shown.push_back(cell(indexed(kLines[i].label, c), {}, Qt::AlignRight, page));
        grid->addWidget(shown.back(), i + 2, at);
        if (!kLines[i].share) continue;
        shown.push_back(cell(indexed(kLines[i].share, c), {}, Qt::AlignRight, page));
        grid->addWidget(shown.back(), i + 2, at + 1);
      }
      grid->setColumnStretch(at, 3);
      grid->setColumnStretch(at + 1, 2);
      columns_[c] = year;
    }
    grid->setRowStretch(lastRow, 1);
    pages_[p] = page;
    outer->addWidget(page, 1);
  }

  for (const char* note :
       {"N.B.: Production value=Net sales+closing(stock-in-process+finished goods) ",
        "less opening(stock-in-process and finished goods)",
        "Variable expenses=Raw materials consumed (imported and indigenous); consumable spares, power "
        "and fuel, direct labour, other manufacturing expenses, depreciation, selling, general and "
        "administrative expenses and interest are fixed & semi-fixed"}) {
    // A note wraps within the window rather than run off a small screen.
    auto* label = new QLabel(QLatin1String(note), this);
    label->setWordWrap(true);
    outer->addWidget(label);
  }

  // Starts with no rows, so every year column and every menu for pages two to four is hidden.
  showFigures({});
}

// Looks the label up by its indexed object name; only names built in the constructor for columns 0
// to 11 exist.
QLabel* BeReportForm::value(int column, const char* name) const {
  return findChild<QLabel*>(indexed(name, column));
}

void BeReportForm::showPage(int index) {
  for (QFrame* p : pages_) p->hide();
  // An index outside 0 to 3 leaves every page hidden.
  if (index >= 0 && index < kPages) pages_[index]->show();
}

// The rows in the order of their period texts ("2008-2009 Last Year"); none
// leave the screen as an empty page 1.
void BeReportForm::showFigures(reports::RecordSource records) {
  records_ = std::move(records);
  std::vector<core::Record> rows;
  if (records_)
    if (const reports::ReportRecords::Rows* computed = records_->table(QStringLiteral("BreakEven"))) rows = *computed;
  // A stable sort keeps rows with equal period texts in the order the job produced them.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const core::Record& a, const core::Record& b) { return a.text("year1") < b.text("year1"); });
  load(rows);
}

void BeReportForm::load(const std::vector<core::Record>& rows) {
  for (int p = 1; p < kPages; ++p) pages_[p]->hide();
  rows_ = static_cast<int>(rows.size());
  // The menu for page p appears once a row falls on it: 4 rows show the second page's menu, 7 the
  // third's and 10 the fourth's.
  for (int p = 1; p < kPages; ++p) pageMenus_[p]->setVisible(rows_ >= 3 * p + 1);
  for (int c = 0; c < kColumns; ++c)
    for (QWidget* w : columnWidgets_[c]) w->setVisible(c < rows_);
  if (rows.empty()) return;

  // A range of more than twelve years shows its first twelve; the print holds them all.
  cmpno_ = static_cast<int>(rows.front().number("cmpno"));
  int figr = 0;
  // When the company cannot be read, the unit text keeps its previous value and figr stays 0, so
  // figures are written in plain number form.
  try {
    if (const std::optional<data::Company> company = data::CompanyTable(ctx_.db).find(cmpno_)) {
      amountsIn_->setText(data::amountUnitWord(company->amtin));
      figr = company->figr;
    }
  } catch (const data::DbError&) {
  }
  company_->setText(QString::fromStdString(rows.front().text("cmpname")));

  for (int c = 0; c < std::min(rows_, int(kColumns)); ++c) {
    const core::Record& r = rows[static_cast<std::size_t>(c)];
    value(c, "LblYear")->setText(QString::fromStdString(r.text("year1")));
    for (const Line& l : kLines) {
      const double v = r.number(l.column);
      // A company whose figr is 1 gets formatAmount; any other value, including an unreadable
      // company, gets numberToText.
      value(c, l.label)->setText(QString::fromStdString(figr == 1 ? core::formatAmount(v) : core::numberToText(v)));
    }
    const std::optional<core::ShareOfProductionValue> share = core::shareOfProductionValue(r);
    // Indexed by s in the loop below, in the order B, C, D, E, F of the share lines in kLines.
    const double shares[] = {share ? share->variable : 0, share ? share->contribution : 0, share ? share->fixed : 0,
                             share ? share->operatingProfit : 0, share ? share->breakEvenSales : 0};
    int s = 0;
    for (const Line& l : kLines) {
      if (!l.share) continue;
      QLabel* label = value(c, l.share);
      // When shareOfProductionValue gives nothing for the row, every share shows a centred " - "
      // instead of a number.
      label->setText(share ? QString::fromStdString(core::numberToText(shares[s])) : QStringLiteral(" - "));
      label->setAlignment((share ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
      ++s;
    }
  }
}

// The figures go to the bank as a page like every other statement: the
// template prints the same records the screen shows.
void BeReportForm::print() {
  const reports::ReportSettings* s = reports::findReport(QStringLiteral("breakeven"));
  // Does nothing without a "breakeven" report definition or before any rows have been shown.
  if (!s || rows_ == 0) return;
  auto make = [&](QString* error, const entry::Alert& alert) -> QWidget* {
    try {
      reports::ReportEngine engine(ctx_.home, records_);
      engine.setReportFileName(data::resolvePath(
          ctx_.home, QLatin1String(data::kDataFolder) + QLatin1Char('\\') + QLatin1String(s->portrait)));
      // The selection uses the company number with empty year bounds, so the template picks its
      // records by company alone.
      engine.setSelectionFormula(s->formula({cmpno_, {}, {}, 0}));
      engine.setWindowTitle(QLatin1String(s->title));
      engine.setMaximized(true);
      return engine.run(error, window(), alert);
    } catch (const data::DbError& e) {
      *error = e.message();
      return nullptr;
    }
  };
  // preview_ changes only when a preview actually opened; being a QPointer, it reads null once
  // that window is destroyed.
  if (QWidget* shown = entry::openPreview(ctx_.messages, kAlertTitle, make)) preview_ = shown;
}

}  // namespace fc::output
