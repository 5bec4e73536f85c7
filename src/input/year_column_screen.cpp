// Choosing a company, loading its rows into the columns, and saving them back.
#include "input/year_column_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include "core/numbers.h"
#include "core/statements/statement_rows.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "data/yearly_table.h"
#include "entry/cell_behaviour.h"
#include "entry/company_panel.h"
#include "entry/save_conflict.h"
#include "entry/save_on_close.h"
#include "input/screen_reads.h"

namespace fc::input {

using namespace core::statements;

// Sets up the fixed widgets before any company is chosen. The balance-check total is looked up
// once by name. The pages are shown briefly so the minimum size covers them. The settings' onLoad
// hook runs before the company list is filled, and the buttons are then wired to their handlers.
YearColumnScreen::YearColumnScreen(entry::AppContext& ctx, YearColumnSettings settings, QWidget* parent)
    : QWidget(parent), ctx_(ctx), set_(std::move(settings)) {
  setWindowTitle(QString::fromStdString(set_.def->caption));
  // balanceCheck_ stays -1 when the settings name no balance-check total.
  if (!set_.balanceCheck.empty()) balanceCheck_ = set_.def->totalIndex(set_.balanceCheck);
  buildFixedParts();
  // The screen keeps the size of its pages from the start, as a form of fixed
  // design does, so the window need not grow once a company is chosen.
  tab_->setVisible(true);
  setMinimumSize(sizeHint());
  // Hidden again so the screen starts in the Choosing state, which state() reports while the tabs
  // are not visible.
  tab_->setVisible(false);
  // onLoad needs the application state, so without one it is skipped.
  if (set_.onLoad && ctx_.state) set_.onLoad(*ctx_.state);
  panel_->fillFor(ctx_, this, QString::fromStdString(set_.def->screen));
  connect(panel_, &entry::CompanyPanel::chosen, this, &YearColumnScreen::chooseCompany);
  connect(edit_, &QPushButton::clicked, this, &YearColumnScreen::editClicked);
  connect(save_, &QPushButton::clicked, this, &YearColumnScreen::saveClicked);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  // loanFill_ is made only for statements with loan lines, so the connection is made only then.
  if (loanFill_) connect(loanFill_, &QPushButton::clicked, this, &YearColumnScreen::takeFromTermLoans);
  entry::closeOnEscape(this);
}

YearColumnScreen::~YearColumnScreen() {
  // The cells go while the columns they write to still exist: a cell losing the
  // focus as it is destroyed still runs its leave rule.
  filling_ = true;
  // Deleting tab_ in the destructor body, rather than leaving it to QWidget's destructor, removes
  // the cells before members such as cells_ and values_ are destroyed. Nulling it makes state()
  // report Choosing from then on.
  delete tab_;
  tab_ = nullptr;
}

// The column k and the item are both range-checked and give nullptr when out of range. For
// example, item 5 of a column with 4 amount cells returns nullptr.
QLineEdit* YearColumnScreen::amountCell(int item, int k) const {
  if (k < 0 || k >= static_cast<int>(cells_.size()) || item < 0) return nullptr;
  const auto& v = cells_[k].amounts;
  return item < static_cast<int>(v.size()) ? v[item] : nullptr;
}

// A column without a percentage frame has an empty percents vector, so every item returns nullptr
// for it.
QLineEdit* YearColumnScreen::percentCell(int item, int k) const {
  if (k < 0 || k >= static_cast<int>(cells_.size()) || item < 0) return nullptr;
  const auto& v = cells_[k].percents;
  return item < static_cast<int>(v.size()) ? v[item] : nullptr;
}

QLabel* YearColumnScreen::totalLabel(int total, int k) const {
  if (k < 0 || k >= static_cast<int>(cells_.size()) || total < 0) return nullptr;
  const auto& v = cells_[k].totals;
  return total < static_cast<int>(v.size()) ? v[total] : nullptr;
}

// Only the frame index i is range-checked; page must already be below kPages.
QFrame* YearColumnScreen::frame(int page, int i) const {
  const auto& v = frames_[page];
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : nullptr;
}

// page must be below kPages.
QScrollBar* YearColumnScreen::scrollBar(int page) const {
  return scrolls_[page];
}

// The state is worked out from the widgets and flags rather than stored. Hidden or deleted tabs
// mean Choosing, and editFlag_ is checked before newEntry_, so Editing wins when both are set.
YearColumnScreen::State YearColumnScreen::state() const {
  if (!tab_ || !tab_->isVisibleTo(this)) return State::Choosing;
  if (editFlag_) return State::Editing;
  if (newEntry_) return State::NewEntry;
  return State::Display;
}

// With typing unsaved for a found company, closeAfterAskingToSave is given Save to call. When it
// returns false the close is ignored and the screen stays open. Otherwise unsaved_ is cleared so
// nothing asks again.
void YearColumnScreen::closeEvent(QCloseEvent* e) {
  if (unsaved_ && companyFound_ && !entry::closeAfterAskingToSave(ctx_, close_, [this] { return Save(); })) {
    e->ignore();
    return;
  }
  unsaved_ = false;
  QWidget::closeEvent(e);
}

void YearColumnScreen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Inside the main window the screen is activated through its sub-window.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    // UniqueConnection keeps repeated show events from connecting the slots again, so each
    // activation runs AmtPer and refreshOtherRows once.
    connect(sub, &QMdiSubWindow::aboutToActivate, this, &YearColumnScreen::AmtPer, Qt::UniqueConnection);
    connect(sub, &QMdiSubWindow::aboutToActivate, this, &YearColumnScreen::refreshOtherRows, Qt::UniqueConnection);
    // The statement is taller than most screens: the window takes the main
    // window's full height and its pages scroll.
    if (!sized_ && sub->mdiArea()) {
      // sized_ is set first, so later shows keep whatever size the user gives the window. The
      // width is capped at the viewport's width, and the height is the viewport's or the minimum
      // height if larger. For example, a 900x600 viewport and a 1000-wide window give 900 by 600.
      sized_ = true;
      const QSize room = sub->mdiArea()->viewport()->size();
      sub->setGeometry(sub->x(), 0, std::min(sub->width(), room.width()),
                       std::max(room.height(), sub->minimumHeight()));
    }
  }
  // Also runs outside a sub-window, so a free-standing screen gets frames matching the calculation
  // mode too.
  AmtPer();
}

bool YearColumnScreen::event(QEvent* e) {
  // On returning to the window, the calculation mode and the other table's rows are read again, as
  // they may have changed meanwhile.
  if (e->type() == QEvent::WindowActivate) {
    AmtPer();
    refreshOtherRows();
  }
  return QWidget::event(e);
}

void YearColumnScreen::AmtPer() {
  if (!ctx_.host) return;
  // Frames are enabled by index: frame 0 and the odd frames follow amount mode, and the even
  // frames after 0 follow percentage mode. For example, in amount mode frames 0, 1 and 3 are
  // enabled while 2 and 4 are disabled.
  const bool amounts = ctx_.host->calcMode() == entry::CalcMode::Amount;
  for (int p = 0; p < kPages; ++p)
    for (int i = 0; i < static_cast<int>(frames_[p].size()); ++i)
      if (QFrame* f = frames_[p][i]) f->setEnabled((i == 0 || i % 2 == 1) == amounts);
  describePercentages(!amounts);
}

// Only columns with a percentage frame are touched. core::percentMeaning gets this column's year
// and its neighbours' years. At the ends, k-1 or k+1 falls outside cells_, and shownYear then
// takes the year from cols_.
void YearColumnScreen::describePercentages(bool percentageEntry) {
  for (int k = 0; k < static_cast<int>(cells_.size()); ++k) {
    if (!cols_.hasPercent(k)) continue;
    const core::PercentMeaning m = core::percentMeaning(shownYear(k).toStdString(), shownYear(k - 1).toStdString(),
                                                        shownYear(k + 1).toStdString(), percentageEntry);
    const QString heading = QString::fromStdString(m.heading);
    const QString tip = QString::fromStdString(m.toolTip);
    for (QLabel* head : cells_[k].percentHeads)
      if (head) {
        head->setText(heading);
        head->setToolTip(tip);
      }
    for (QLineEdit* e : cells_[k].percents)
      if (e) e->setToolTip(tip);
  }
}

// The page-0 label stands for every page. Before the labels exist, or for k outside the columns,
// the year comes from cols_.
QString YearColumnScreen::shownYear(int k) const {
  if (k >= 0 && k < static_cast<int>(cells_.size()))
    if (const QLabel* label = cells_[k].yearLabels[0]) return label->text();
  return yearLabelText(k);
}

// Only the cells' read-only state changes; the callers set the Edit and Save buttons.
void YearColumnScreen::Lock_All() {
  for (const Column& c : cells_) {
    for (QLineEdit* e : c.amounts)
      if (e) e->setReadOnly(true);
    for (QLineEdit* e : c.percents)
      if (e) e->setReadOnly(true);
  }
}

void YearColumnScreen::Unlock_All() {
  for (const Column& c : cells_) {
    for (QLineEdit* e : c.amounts)
      if (e) e->setReadOnly(false);
    for (QLineEdit* e : c.percents)
      if (e) e->setReadOnly(false);
  }
}

QString YearColumnScreen::yearLabelText(int k) const {
  return QString::fromStdString(core::yearLabel(cols_.year(k)));
}

// takeChosen yields 0 when nothing is chosen; the no-company message then shows and the screen
// stays as it is. Otherwise the panel hands over to the tabs and SelCmp loads the company.
void YearColumnScreen::chooseCompany() {
  const int cmpno = panel_->takeChosen(ctx_.state);
  if (cmpno == 0) {
    ctx_.messages->ok(set_.noCompany.text, set_.noCompany.title, set_.noCompany.icon);
    return;
  }
  cmpno_ = cmpno;
  panel_->handOverTo(tab_);
  SelCmp();
}

// Selects the company in the combo by its number and runs the normal choose path. Returns whether
// that company actually ended up loaded, and false when it is not listed.
bool YearColumnScreen::chooseCompanyFor(int cmpno) {
  const int i = panel_->combo()->findData(cmpno);
  if (i < 0) return false;
  panel_->combo()->setCurrentIndex(i);
  chooseCompany();
  return loaded_ && cmpno_ == cmpno;
}

// Looks first for an item whose column matches and focuses its cell in that year's column. Failing
// that, it finds a total storing the column, focuses the last item line above the total on its
// page, and scrolls the page to the total's label. Returns false when nothing is loaded, the year
// has no column, or no line uses the column.
bool YearColumnScreen::showFigure(std::string_view column, int year) {
  const int k = cols_.columnOfYear(year);
  if (!loaded_ || k < 0 || k >= static_cast<int>(cells_.size())) return false;
  const core::statements::StatementDef& def = *set_.def;
  for (std::size_t i = 0; i < def.items.size(); ++i)
    if (core::sameColumn(def.items[i].column, column)) {
      focusCell(static_cast<int>(i), k, false);
      return true;
    }
  for (std::size_t t = 0; t < def.totals.size(); ++t)
    for (const core::statements::StoredColumn& stored : def.totals[t].columns) {
      if (!core::sameColumn(stored.name, column)) continue;
      const int p = def.totals[t].page;
      // above stays -1 when the total comes before any item on its page; only the scroll then
      // happens.
      int above = -1;
      for (const core::statements::PageLine& line : def.pages[static_cast<std::size_t>(p)]) {
        if (line.kind == core::statements::PageLine::Kind::Total && line.index == static_cast<int>(t)) break;
        if (line.kind == core::statements::PageLine::Kind::Item) above = line.index;
      }
      if (above >= 0) focusCell(above, k, false);
      if (QLabel* label = totalLabel(static_cast<int>(t), k)) lines_[p]->ensureWidgetVisible(label);
      return true;
    }
  return false;
}

void YearColumnScreen::SelCmp() {
  // The company is read again by number, and a company no longer stored yields no value.
  const std::optional<data::Company> c = findCompany(ctx_, cmpno_, set_.noCompany.title);
  companyFound_ = c.has_value();
  tab_->setCurrentIndex(0);
  if (!companyFound_) {
    // The company went away since the list was filled: nothing to show or save.
    clearFrames();
    return;
  }
  cname_->setText(c->cmpname);
  figr_ = c->figr;
  // Every company found is loaded: its figure option only rounds, where a statement says so.
  loaded_ = true;
  amtIn_->setText(data::amountUnitWord(c->amtin));
  // The columns follow the company's number of years, current year and type.
  cols_ = core::YearColumns(c->noofyear, c->cyear, c->cmptype);
  // The order matters. The frames exist before AmtPer enables them and before Fill writes into
  // their cells, and the loan marks are restored only once the figures they are compared with are
  // in the cells.
  buildFrames();
  AmtPer();
  editFlag_ = false;
  Fill();
  restoreLoanMarks();
  // Cleared after filling, so the loaded figures do not count as typed.
  unsaved_ = false;
  // With no stored rows, this is a new entry: editable at once, with Save on. With stored rows,
  // this is display mode: every cell is locked until Edit.
  if (!storedRows_) {
    newEntry_ = true;
    save_->setEnabled(true);
    edit_->setEnabled(false);
  } else {
    newEntry_ = false;
    Lock_All();
    edit_->setEnabled(true);
    save_->setEnabled(false);
  }
  focusFirstCell();
}

// A database error counts as no rows, so Edit then shows the edit-without-rows message.
bool YearColumnScreen::hasStoredRows() const {
  try {
    return !data::YearlyTable(ctx_.db, QString::fromStdString(set_.def->table)).rows(cmpno_).empty();
  } catch (const data::DbError&) {
    return false;
  }
}

void YearColumnScreen::readOtherRows() {
  const StatementDef& def = *set_.def;
  // One empty slot per column. Only rows whose year1 falls on a column fill a slot, and with no
  // other table named every slot stays empty.
  otherRows_.assign(cols_.count(), std::nullopt);
  if (def.otherTable.empty()) return;
  const std::vector<data::Row> rows =
      storedRows(ctx_, def.otherTable, cmpno_, set_.noCompany.title, QStringLiteral("A"));
  for (const data::Row& r : rows) {
    const int k = cols_.columnOfYear(static_cast<int>(r.number(QStringLiteral("year1"))));
    if (k >= 0) otherRows_[k] = data::toRecord(r);
  }
}

const core::Record* YearColumnScreen::otherRowOf(int k) const {
  // Gives nullptr past the end and for a column with no row, so callers can pass the result on as
  // "none".
  return k < static_cast<int>(otherRows_.size()) && otherRows_[k] ? &*otherRows_[k] : nullptr;
}

void YearColumnScreen::refreshOtherRows() {
  // Skipped until a company is loaded and values_ is filled. Then each saved column takes the
  // re-read other row into its values and shows only the totals that changed.
  if (!companyFound_ || !loaded_ || set_.def->otherTable.empty() || values_.empty()) return;
  readOtherRows();
  for (int k = cols_.firstSaved(); k < cols_.count(); ++k) {
    std::vector<int> changed;
    setOtherRow(*set_.def, values_[k], previousOf(k), otherRowOf(k), &changed);
    showTotals(k, changed);
  }
}

void YearColumnScreen::Fill() {
  const StatementDef& def = *set_.def;
  // Every stored row of the company is read at once, and storedRows_ is set even when loading
  // stops early below.
  const std::vector<data::Row> rows = storedRows(ctx_, def.table, cmpno_, set_.noCompany.title);
  storedRows_ = !rows.empty();
  if (!loaded_) return;
  // The versions of the rows as read go into guard_, so Save can tell whether someone else saved
  // since.
  guard_.versions = data::versionsOfRows(QString::fromStdString(def.table), rows);
  readOtherRows();
  // all holds every total's index, so each column shows all its totals after loading.
  std::vector<int> all(def.totals.size());
  for (size_t t = 0; t < all.size(); ++t) all[t] = static_cast<int>(t);
  filling_ = true;
  // Each row goes to the column of its own year; rows of years without a column
  // stay as they are stored.
  std::vector<const data::Row*> amountRow(cols_.count(), nullptr);
  for (const data::Row& r : rows) {
    const int k = cols_.columnOfYear(static_cast<int>(r.number(QStringLiteral("year1"))));
    if (k < 0) continue;
    // AMTPER is compared trimmed and upper-cased. "A" rows are kept only for saved columns and "P"
    // rows only for columns with a percentage frame; other rows are ignored.
    const QString kind = r.text(QStringLiteral("AMTPER")).trimmed().toUpper();
    if (kind == QLatin1String("A") && cols_.isSaved(k)) {
      // Only a pointer is kept, because amount rows are applied below in column order: each
      // column's values are built from the previous column's.
      amountRow[k] = &r;
    } else if (kind == QLatin1String("P") && cols_.hasPercent(k)) {
      for (size_t i = 0; i < def.items.size(); ++i) {
        const double v = r.number(QString::fromStdString(def.items[i].column));
        // Zero figures show as empty cells.
        setCellText(cells_[k].percents[i], v == 0 ? QString() : QString::fromStdString(core::formatAmount(v)));
      }
    }
  }
  for (int k = cols_.firstSaved(); k < cols_.count(); ++k) {
    if (const data::Row* r = amountRow[k]) {
      // The stored row becomes the column's values together with the other table's row and the
      // previous column's values, and a zero item leaves its cell empty.
      ColumnValues c = columnFromRow(def, data::toRecord(*r), otherRowOf(k), previousOf(k));
      for (size_t i = 0; i < def.items.size(); ++i)
        setCellText(cells_[k].amounts[i],
                    c.items[i] == 0 ? QString() : QString::fromStdString(core::formatAmount(c.items[i])));
      values_[k] = std::move(c);
      carryOpeningStocks(k);
      // A carried opening stock may differ from the stored one: what is not
      // taken as stored follows the column as shown.
      recomputeNotFilled(def, values_[k], previousOf(k));
    } else {
      // A column without an amount row carries opening stocks only when the company has stored
      // rows, and then every figure is recomputed.
      if (storedRows_) carryOpeningStocks(k);
      setOtherRow(def, values_[k], previousOf(k), otherRowOf(k));
      recomputeAll(def, values_[k], previousOf(k));
    }
    showTotals(k, all);
  }
  // Zero figures show as empty cells, carried opening stocks too.
  if (storedRows_)
    for (const Column& c : cells_)
      for (QLineEdit* e : c.amounts)
        if (e && entry::cellValue(e) == 0) setCellText(e, QString());
  filling_ = false;
}

bool YearColumnScreen::Save() {
  const StatementDef& def = *set_.def;
  // A column's year is read from its page-0 label when that label exists, so rows are saved under
  // the year shown; otherwise it comes from cols_.
  auto year = [this](int k) {
    const QLabel* l = cells_[k].yearLabels[0];
    return l ? core::yearOfLabel(l->text().toStdString()) : cols_.year(k);
  };
  std::vector<data::Row> rows;
  std::vector<core::Record> amounts;
  // Amount rows are built from values_, whereas percentage rows are built from the text in the
  // percentage cells.
  for (int k = cols_.firstSaved(); k <= cols_.last(); ++k) {
    amounts.push_back(amountRow(def, values_[k], cmpno_, year(k), cols_.cyear()));
    rows.push_back(data::toRow(amounts.back()));
  }
  for (int k = cols_.firstPercent(); k <= cols_.lastPercent(); ++k) {
    std::vector<double> percents;
    for (const QLineEdit* e : cells_[k].percents) percents.push_back(entry::cellValue(e));
    rows.push_back(data::toRow(percentRow(def, percents, cmpno_, year(k), cols_.cyear())));
  }
  const QString table = QString::fromStdString(def.table);
  try {
    // The writer runs inside saveAskingOnConflict, and SelCmp is handed over so the screen can be
    // loaded again.
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, set_.noCompany.title, guard_,
        [&] {
          // The version check, the statement rows, the alsoWrite hook and the loan marks share one
          // transaction. A DbError thrown by any of them skips both tx.commit() and guard_.saved.
          data::Transaction tx(ctx_.db);
          const data::VersionedSave stamp = data::SaveGuard::check(ctx_.db, &guard_, data::groupsOf(table, rows));
          data::YearlyTable(ctx_.db, table).write(rows, &stamp);
          if (set_.alsoWrite) set_.alsoWrite(ctx_.db, cmpno_, amounts);
          if (!set_.loanFills.empty()) {
            std::vector<int> years;
            for (int k = cols_.firstSaved(); k <= cols_.last(); ++k) years.push_back(year(k));
            data::replaceLoanFillMarks(ctx_.db, cmpno_, table, years, loanMarks(year));
          }
          tx.commit();
          // The guard takes the new versions only after the commit, so a failed save still
          // compares against the versions read.
          guard_.saved(stamp);
        },
        [this] { SelCmp(); });
    // Any outcome other than Saved leaves the flags and the unsaved state as they were.
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(QString::fromUtf8(e.what()), set_.noCompany.title);
    return false;
  }
  storedRows_ = true;
  editFlag_ = false;
  newEntry_ = false;
  unsaved_ = false;
  return true;
}

void YearColumnScreen::editClicked() {
  // The table is read again rather than relying on storedRows_, before the cells are unlocked.
  if (!hasStoredRows()) {
    ctx_.messages->ok(set_.editWithoutRows.text, set_.editWithoutRows.title, set_.editWithoutRows.icon);
    return;
  }
  Unlock_All();
  tab_->setCurrentIndex(0);
  editFlag_ = true;
  focusFirstCell();
  save_->setEnabled(true);
  edit_->setEnabled(false);
}

void YearColumnScreen::saveClicked() {
  // Nothing happens when the chosen company could not be found.
  if (!companyFound_) return;
  // Alt+S leaves the focus in the cell; the sum being typed there is taken as
  // its value only once the cell is left.
  const QPointer<QWidget> typingIn = QApplication::focusWidget();
  // Moving the focus to Save makes the typing cell lose the focus. QPointer becomes null if that
  // cell is destroyed while the question is open.
  save_->setFocus(Qt::OtherFocusReason);
  if (set_.saveQuestion) {
    const ScreenMessage& q = *set_.saveQuestion;
    if (!ctx_.messages->yes(q.text, q.title, q.icon)) {
      // Not now: the figures stay as typed, still to be saved or asked about on closing.
      if (typingIn) typingIn->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  if (!Save()) return;
  // Without lockAfterSave the cells stay editable. Either way Edit is enabled and Save disabled
  // until Edit is pressed again.
  if (set_.lockAfterSave) Lock_All();
  edit_->setEnabled(true);
  save_->setEnabled(false);
}

}  // namespace fc::input
