/*
 * Builds and drives the norms and peak-level screen. A company panel hands over to a data frame
 * whose cells form a [column][figure] grid over three stacked pages: column 0 holds the norms and
 * column k + 1 the peak of year cyear_ + k + 1. Choosing a company runs SelCmp, which shows only
 * that company's year columns and reads its stored rows. It opens locked with Edit offered when
 * rows exist, and unlocked with Save offered when none do. Save writes one row per shown column
 * under guard_, the versions Fill last read, and unsaved_ is set by typing and checked on closing.
 */
#include "input/norms_peak_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/numbers.h"
#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/row.h"
#include "data/yearly_table.h"
#include "entry/cell_behaviour.h"
#include "entry/command_buttons.h"
#include "entry/company_heading.h"
#include "entry/company_panel.h"
#include "entry/messages.h"
#include "entry/save_conflict.h"
#include "entry/save_on_close.h"
#include "input/screen_reads.h"

namespace fc::input {

namespace {

const QString kAlert = QStringLiteral("Velmora's Alert ..");
constexpr int kCellWidth = 90;
constexpr int kCaptionWidth = 260;

// Definition captions write an ampersand as &&; shown turns it into one & and collapses runs of
// whitespace to single spaces.
QString shown(const std::string& caption) {
  return QString::fromStdString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")).simplified();
}

}  // namespace

NormsPeakForm::NormsPeakForm(entry::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), def_(core::statements::normsAndPeakLevels()) {
  setWindowTitle(shown(def_.caption));
  auto* outer = new QVBoxLayout(this);
  entry::CompanyPanelNames names;
  names.frame = QStringLiteral("Frame3");
  names.blinkingHint = false;
  panel_ = new entry::CompanyPanel(names, this);
  outer->addWidget(panel_);

  data_ = new QWidget(this);
  data_->setObjectName(QStringLiteral("Frame1"));
  auto* v = new QVBoxLayout(data_);
  for (const std::string& h : def_.headings) v->addWidget(entry::boldTitle(shown(h), data_));
  auto* head = new QHBoxLayout;
  cname_ = entry::addCompanyHeading(head, data_, false).name;
  cname_->setFocusPolicy(Qt::NoFocus);
  head->addStretch(1);
  v->addLayout(head);

  // cells_ and columnWidgets_ are sized before buildPage, so addColumn can fill them by column
  // index.
  cells_.assign(kCellColumns, std::vector<QLineEdit*>(def_.figures.size(), nullptr));
  columnWidgets_.assign(kCellColumns, {});
  pages_ = new QStackedWidget(data_);
  for (int p = 0; p < kPages; ++p) pages_->addWidget(buildPage(p));
  v->addWidget(pages_, 1);

  edit_ = entry::commandButton(QStringLiteral("&Edit"), QStringLiteral("CmdEdit"), data_);
  save_ = entry::commandButton(QStringLiteral("&Save"), QStringLiteral("CmdSave"), data_);
  delete_ = entry::commandButton(QStringLiteral("&Delete"), QStringLiteral("CmdDelete"), data_);
  close_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), data_);
  edit_->setEnabled(false);
  save_->setEnabled(false);
  v->addLayout(entry::centredButtonRow({edit_, save_, delete_, close_}, 90));
  outer->addWidget(data_, 1);
  outer->addStretch(0);

  // The frame is shown only while sizeHint is taken, so the minimum size covers the data frame as
  // well as the panel; it is then hidden until chooseCompany hands the panel over to it.
  data_->setVisible(true);
  setMinimumSize(sizeHint());
  data_->setVisible(false);
  panel_->fillFor(ctx_, this, QString::fromStdString(def_.screen));
  connect(panel_, &entry::CompanyPanel::chosen, this, &NormsPeakForm::chooseCompany);
  connect(edit_, &QPushButton::clicked, this, &NormsPeakForm::editClicked);
  connect(save_, &QPushButton::clicked, this, &NormsPeakForm::saveClicked);
  connect(delete_, &QPushButton::clicked, this, &NormsPeakForm::deleteClicked);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  entry::closeOnEscape(this);
}

// Out-of-range arguments give null instead of an out-of-bounds read. The arguments are figure
// first, while cells_ is stored [index][figure].
QLineEdit* NormsPeakForm::cell(int figure, int index) const {
  if (index < 0 || index >= kCellColumns || figure < 0 || figure >= static_cast<int>(def_.figures.size()))
    return nullptr;
  return cells_[index][figure];
}

void NormsPeakForm::addColumn(QGridLayout* grid, int gridColumn, int index, QWidget* page) {
  // Column 0 is headed "Norms" and its year label stays empty; each peak column's year label goes
  // into years_ at index - 1 for SelCmp to fill.
  auto* heading = new QLabel(index == 0 ? QStringLiteral("Norms") : QStringLiteral("Peak Level As On"), page);
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  heading->setFixedWidth(kCellWidth);
  auto* year = new QLabel(page);
  year->setAlignment(Qt::AlignCenter);
  if (index > 0) {
    year->setObjectName(QStringLiteral("LblYear_%1").arg(index - 1));
    years_[index - 1] = year;
  }
  grid->addWidget(heading, 0, gridColumn);
  grid->addWidget(year, 1, gridColumn);
  columnWidgets_[index] = {heading, year};
  for (size_t i = 0; i < def_.figures.size(); ++i) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QStringLiteral("Txt%1_%2").arg(QString::fromStdString(def_.figures[i].name)).arg(index));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(kCellWidth);
    entry::CellOptions o;
    // No sum and no format when a cell is left.
    o.rules = entry::Movement | entry::KeyFilter | entry::SelectAll;
    entry::CellBehaviour::attach(e, std::move(o));
    // Only typing in an editable cell marks the screen unsaved: setText from Fill or
    // fillNetWorkingCapital does not emit textEdited, so loading leaves unsaved_ alone.
    connect(e, &QLineEdit::textEdited, this, [this, e] {
      if (!e->isReadOnly()) unsaved_ = true;
    });
    // Figure i sits in grid row 2 + i, below the heading row 0 and the year row 1, the same rows
    // buildPage gives the captions.
    grid->addWidget(e, 2 + static_cast<int>(i), gridColumn);
    cells_[index][i] = e;
    columnWidgets_[index].push_back(e);
  }
}

QWidget* NormsPeakForm::buildPage(int p) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Fra%1").arg(p + 1));
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(4);
  const int n = static_cast<int>(def_.figures.size());
  for (int i = 0; i < n; ++i) {
    // A figure without a caption takes no label of its own; the caption above it spans its row as
    // well.
    if (def_.figures[i].caption.empty()) continue;
    // A caption without a successor's covers both lines (imported and indigenous).
    const int span = i + 1 < n && def_.figures[i + 1].caption.empty() ? 2 : 1;
    auto* caption = new QLabel(shown(def_.figures[i].caption), page);
    caption->setWordWrap(true);
    caption->setFixedWidth(kCaptionWidth);
    grid->addWidget(caption, 2 + i, 0, span, 1);
  }
  int gridColumn = 1;
  // Only the first page carries the norms column, placed before its peak columns.
  if (p == 0) addColumn(grid, gridColumn++, 0, page);
  const int first = def_.pageFirstColumn[p];
  // Each page takes year columns from its pageFirstColumn up to one before the next page's, and
  // the last page takes them up to peakColumns - 1. For example, with first columns 0, 4 and 8 and
  // twelve peak columns, page 1 holds year columns 4 to 7 as cell columns 5 to 8.
  const int last = p + 1 < kPages ? def_.pageFirstColumn[p + 1] - 1 : def_.peakColumns - 1;
  for (int k = first; k <= last; ++k) addColumn(grid, gridColumn++, k + 1, page);
  // The stretch goes in the column after the last cell column, so the cells stay packed to the
  // left.
  grid->setColumnStretch(gridColumn, 1);

  // The page buttons take the row after the last figure and span every column; the row after them
  // stretches, which keeps the grid at the top.
  grid->addLayout(pageButtons_.addRow(p, page, [this](int to) { showPage(to); }), 2 + n, 0, 1, gridColumn + 1);
  grid->setRowStretch(3 + n, 1);
  return page;
}

void NormsPeakForm::showPage(int p) {
  pages_->setCurrentIndex(p);
}

void NormsPeakForm::chooseCompany() {
  const int cmpno = panel_->takeChosen(ctx_.state);
  // A result of 0 means no company was taken, and the screen does not hand over to the data frame.
  if (cmpno == 0) {
    ctx_.messages->ok(QStringLiteral("No Record Found ..."), kAlert, entry::MsgIcon::Exclamation);
    return;
  }
  cmpno_ = cmpno;
  panel_->handOverTo(data_);
  SelCmp();
}

QString NormsPeakForm::shownValue(double v) const {
  return QString::fromStdString(figr_ == 1 ? core::formatAmount(v) : core::numberToText(v));
}

// Each call resets the page, the column visibility, the cells and the lock state from the
// database, so Save also passes it as the reload after a save conflict.
void NormsPeakForm::SelCmp() {
  const std::optional<data::Company> c = findCompany(ctx_, cmpno_, kAlert);
  companyFound_ = c.has_value();
  showPage(0);
  // The year count is clamped to 0 through peakColumns; when no company is found it is 0, so every
  // peak column is hidden.
  noofyear_ = companyFound_ ? std::clamp(c->noofyear, 0, def_.peakColumns) : 0;
  cyear_ = companyFound_ ? c->cyear : 0;
  figr_ = companyFound_ ? c->figr : 1;
  for (int index = 1; index < kCellColumns; ++index)
    for (QWidget* w : columnWidgets_[index]) w->setVisible(index <= noofyear_);
  for (QWidget* w : columnWidgets_[0]) w->setVisible(companyFound_);
  // The buttons joining the first and second pages show once the company has year column
  // pageFirstColumn[1], counted from 0, and those joining the second and third pages show once it
  // has year column pageFirstColumn[2].
  pageButtons_.showFor(noofyear_ > def_.pageFirstColumn[1], noofyear_ > def_.pageFirstColumn[2]);
  if (!companyFound_) {
    Lock_All();
    return;
  }
  cname_->setText(c->cmpname);
  for (int k = 0; k < noofyear_; ++k) years_[k]->setText(QString::fromStdString(core::yearLabel(yearOf(k + 1))));
  // Cells are cleared before the read, so figures of the previously chosen company do not remain
  // in columns this company's rows leave out.
  emptyCells();
  unsaved_ = false;
  const std::optional<std::vector<data::Row>> rows = readStoredRows(ctx_, def_.table, cmpno_, kAlert);
  if (!rows) {
    // Rows that could not be read must not be replaced by what is typed here.
    Lock_All();
    edit_->setEnabled(false);
    save_->setEnabled(false);
    return;
  }
  // Fill runs after the balance-sheet fill, so a stored row for a year replaces the net working
  // capital of that year. A stored zero does this too and empties the cell.
  fillNetWorkingCapital();
  Fill(*rows);
  // A company with stored rows opens locked behind Edit; one without rows opens ready to type,
  // with Save offered.
  if (!rows->empty()) {
    Lock_All();
    edit_->setEnabled(true);
    save_->setEnabled(false);
  } else {
    Unlock_All();
    edit_->setEnabled(false);
    save_->setEnabled(true);
  }
  cells_[0][0]->setFocus(Qt::OtherFocusReason);
}

void NormsPeakForm::fillNetWorkingCapital() {
  // Each peak year starts from the balance sheet's net working capital of that
  // year; a year without a balance sheet starts empty.
  const int nwc = def_.netWorkingCapital;
  // A negative netWorkingCapital means the definition has no such figure, so nothing is filled.
  if (nwc < 0) return;
  // A DbError while reading the balance sheets ends the fill without a message; the remaining
  // cells stay as emptyCells left them.
  try {
    const data::YearlyTable assets(ctx_.db, QStringLiteral("ASSETS"));
    for (int index = 1; index <= noofyear_; ++index) {
      const auto row = assets.row(cmpno_, yearOf(index), QStringLiteral("A"));
      cells_[index][nwc]->setText(row ? shownValue(row->number(QStringLiteral("netwcap"))) : QString());
      // A zero value shows as an empty cell, the same way Fill shows stored zeros.
      if (entry::cellValue(cells_[index][nwc]) == 0) cells_[index][nwc]->clear();
    }
  } catch (const data::DbError&) {
  }
}

void NormsPeakForm::Fill(const std::vector<data::Row>& rows) {
  // guard_ takes the versions of exactly the rows shown, and Save's conflict check compares
  // against them.
  guard_.versions = data::versionsOfRows(QString::fromStdString(def_.table), rows);
  // The norms row carries the current year, each peak row its own year.
  for (const data::Row& r : rows) {
    // A row's column is its year minus the current year. For example, cyear_ 2023 and year 2025
    // give index 2, the second peak column. Rows before cyear_ or past the shown years are
    // skipped.
    const int index = static_cast<int>(r.number(QStringLiteral("year"))) - cyear_;
    if (index < 0 || index > noofyear_) continue;
    for (size_t i = 0; i < def_.figures.size(); ++i) {
      const double v = r.number(QString::fromStdString(def_.figures[i].column));
      cells_[index][i]->setText(v == 0 ? QString() : shownValue(v));
    }
  }
}

void NormsPeakForm::emptyCells() {
  for (const auto& column : cells_)
    for (QLineEdit* e : column) e->clear();
}

void NormsPeakForm::Lock_All() {
  for (const auto& column : cells_)
    for (QLineEdit* e : column) e->setReadOnly(true);
}

void NormsPeakForm::Unlock_All() {
  for (const auto& column : cells_)
    for (QLineEdit* e : column) e->setReadOnly(false);
}

// One row is built per column from 0 to noofyear_: the norms row for the current year, then a peak
// row for each shown year. Every cell, empty ones included, is read through cellValue.
bool NormsPeakForm::Save() {
  if (!companyFound_) return false;
  std::vector<data::Row> rows;
  for (int index = 0; index <= noofyear_; ++index) {
    std::vector<double> figures;
    for (QLineEdit* e : cells_[index]) figures.push_back(entry::cellValue(e));
    rows.push_back(data::toRow(core::statements::normPeakRow(def_, figures, cmpno_, yearOf(index))));
  }
  try {
    // Matched by company and year: a row is rewritten in place, a missing one added.
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kAlert, guard_,
        [&] { data::YearlyTable(ctx_.db, QString::fromStdString(def_.table)).save(rows, guard_); },
        [this] { SelCmp(); });
    // Any outcome other than Saved leaves unsaved_ set, so closing still asks.
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(QString::fromUtf8(e.what()), kAlert);
    return false;
  }
  unsaved_ = false;
  return true;
}

void NormsPeakForm::editClicked() {
  Unlock_All();
  showPage(0);
  cells_[0][0]->setFocus(Qt::OtherFocusReason);
  save_->setEnabled(true);
  edit_->setEnabled(false);
}

void NormsPeakForm::saveClicked() {
  if (!companyFound_) return;
  // The focused widget is held in a QPointer, which turns null if that widget is destroyed while
  // the question is open. Focus moves to Save while the question is asked.
  const QPointer<QWidget> typingIn = QApplication::focusWidget();
  save_->setFocus(Qt::OtherFocusReason);
  if (!ctx_.messages->yes(QStringLiteral("Want to Save ?"), kAlert)) {
    // Not now: the figures stay as typed, still to be saved or asked about on closing.
    if (typingIn) typingIn->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A failed save returns with the cells still editable and Save still enabled.
  if (!Save()) return;
  Lock_All();
  // Shown as stored; a read that fails now only leaves the typed figures shown.
  if (const auto rows = readStoredRows(ctx_, def_.table, cmpno_, kAlert)) Fill(*rows);
  save_->setEnabled(false);
  edit_->setEnabled(true);
  showPage(0);
  cells_[0][0]->setFocus(Qt::OtherFocusReason);
}

void NormsPeakForm::deleteClicked() {
  if (!companyFound_) return;
  if (!ctx_.messages->yes(QStringLiteral("Do you Really want to DELETE this Record ?"),
                          QStringLiteral("Delete Record")))
    return;
  try {
    // removeCompany drops every row of the company in this table. The cells are emptied
    // afterwards, but the lock state and the buttons stay as they were.
    data::YearlyTable(ctx_.db, QString::fromStdString(def_.table)).removeCompany(cmpno_);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(QString::fromUtf8(e.what()), kAlert, entry::MsgIcon::Critical);
    return;
  }
  emptyCells();
  unsaved_ = false;
}

void NormsPeakForm::closeEvent(QCloseEvent* e) {
  // Closing asks only when a found company has typed changes. If closeAfterAskingToSave returns
  // false, the close is ignored and the window stays open.
  if (unsaved_ && companyFound_ && !entry::closeAfterAskingToSave(ctx_, close_, [this] { return Save(); })) {
    e->ignore();
    return;
  }
  // unsaved_ is cleared before closing, so a later close event does not ask again.
  unsaved_ = false;
  QWidget::closeEvent(e);
}

QWidget* createNormsPeak(entry::AppContext& ctx) {
  return new NormsPeakForm(ctx);
}

}  // namespace fc::input
