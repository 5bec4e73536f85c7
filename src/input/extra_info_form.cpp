/*
 * Runs the extra-information screen. The constructor builds a company panel and a hidden data
 * panel that holds the one-off fields, a stack of pages of year-column cells, and the Edit / Save
 * / Close buttons. Choosing a company leads to SelCmp, which reads the company, sets up its year
 * columns and calls Fill to load the stored rows and their versions. The locks and buttons then
 * depend on whether rows were stored. Leaving a cell refuses a negative figure through a deferred
 * message. Save checks every shown figure, builds one row per saved column and writes them under
 * the version guard.
 */
#include "input/extra_info_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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

using core::statements::ExtraFigure;

namespace {

const QString kAlert = QStringLiteral("Velmora's Alert ..");
constexpr int kCellWidth = 100;
constexpr int kCaptionWidth = 230;

// simplified() trims the ends and turns each inner run of whitespace into one space.
QString shownCaption(const std::string& caption) {
  // The stored captions wrapped by runs of blanks on the old form; here they wrap by width.
  return QString::fromStdString(caption).simplified();
}

}  // namespace

ExtraInfoForm::ExtraInfoForm(entry::AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), def_(core::statements::extraInformation()) {
  setWindowTitle(QString::fromStdString(def_.caption));
  auto* outer = new QVBoxLayout(this);
  panel_ = new entry::CompanyPanel(entry::CompanyPanelNames{}, this);
  outer->addWidget(panel_);
  buildDataPanel();
  outer->addWidget(data_, 1);
  outer->addStretch(0);
  // The screen keeps the size of its data panel from the start.
  data_->setVisible(true);
  setMinimumSize(sizeHint());
  data_->setVisible(false);
  panel_->fillFor(ctx_, this, QString::fromStdString(def_.screen));
  connect(panel_, &entry::CompanyPanel::chosen, this, &ExtraInfoForm::chooseCompany);
  connect(edit_, &QPushButton::clicked, this, &ExtraInfoForm::editClicked);
  connect(save_, &QPushButton::clicked, this, &ExtraInfoForm::saveClicked);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  entry::closeOnEscape(this);
}

ExtraInfoForm::~ExtraInfoForm() {
  // The cells go while this form still exists: a cell losing the focus as it
  // is destroyed runs its leave rule, which reads the form.
  filling_ = true;
  delete data_;
  data_ = nullptr;
}

QLineEdit* ExtraInfoForm::cell(int figure, int k) const {
  // Returns null for a figure or column outside the definition. The arguments are swapped to index
  // cells_, which is stored by column first.
  if (k < 0 || k >= kColumns || figure < 0 || figure >= static_cast<int>(def_.perYear.size())) return nullptr;
  return cells_[k][figure];
}

QLineEdit* ExtraInfoForm::newCell(const ExtraFigure& f, const QString& objectName, int k) {
  auto* e = new QLineEdit;
  e->setObjectName(objectName);
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(kCellWidth);
  entry::CellOptions o;
  o.rules = entry::kAmountCell;
  o.formatWhen = [this] { return figr_ == 1; };
  // With figr_ other than 1, typed values are rounded half-even to whole numbers: 12.5 becomes 12
  // and 13.5 becomes 14.
  o.transform = [this](double v) { return figr_ == 1 ? v : core::roundHalfEven(v, 0); };
  // k < 0: a one-off field, named in messages without a year.
  o.onLeft = [this, e, &f, k](const QString& text) { figureLeft(e, f, k < 0 ? 0 : cols_.year(k), text); };
  if (&f == &def_.single.front()) o.onMoveKey = [](int key) { return key == Qt::Key_Up; };
  // This assignment comes after the one above, so it replaces it when the first one-off figure is
  // also a whole-months figure. Any key but Up jumps to the next column.
  if (f.wholeMonths) o.onMoveKey = [this, k](int key) { return key != Qt::Key_Up && periodMove(k); };
  entry::CellBehaviour::attach(e, std::move(o));
  // textEdited fires only on typing, not on setText. A read-only cell therefore never marks the
  // screen unsaved.
  connect(e, &QLineEdit::textEdited, this, [this, e] {
    if (!e->isReadOnly()) unsaved_ = true;
  });
  return e;
}

void ExtraInfoForm::buildDataPanel() {
  data_ = new QWidget(this);
  data_->setObjectName(QStringLiteral("Frame2"));
  auto* v = new QVBoxLayout(data_);

  auto* title = entry::boldTitle(QString::fromStdString(def_.title), data_);
  title->setObjectName(QStringLiteral("LblTitle"));
  v->addWidget(title);

  auto* head = new QHBoxLayout;
  const entry::CompanyHeading heading = entry::addCompanyHeading(head, data_, true);
  cname_ = heading.name;
  cname_->setFocusPolicy(Qt::NoFocus);
  amtIn_ = heading.amountIn;
  head->addStretch(1);
  v->addLayout(head);

  auto* singles = new QGridLayout;
  for (size_t i = 0; i < def_.single.size(); ++i) {
    const ExtraFigure& f = def_.single[i];
    auto* caption = new QLabel(shownCaption(f.caption), data_);
    caption->setWordWrap(true);
    caption->setMinimumWidth(420);
    // k is -1 here, so this field's messages carry no year.
    QLineEdit* e = newCell(f, QStringLiteral("Txt") + QString::fromStdString(f.name), -1);
    e->setParent(data_);
    singles->addWidget(caption, static_cast<int>(i), 0);
    singles->addWidget(e, static_cast<int>(i), 1, Qt::AlignLeft);
    singles_.push_back(e);
  }
  singles->setColumnStretch(2, 1);
  v->addLayout(singles);

  // Sized kColumns by the number of per-year figures before the pages place their cells into it.
  cells_.assign(kColumns, std::vector<QLineEdit*>(def_.perYear.size(), nullptr));
  pages_ = new QStackedWidget(data_);
  pages_->setObjectName(QStringLiteral("Fra1"));
  for (int p = 0; p < kPages; ++p) pages_->addWidget(buildPage(p));
  v->addWidget(pages_, 1);

  edit_ = entry::commandButton(QStringLiteral("&Edit"), QStringLiteral("CmdEdit"), data_);
  save_ = entry::commandButton(QStringLiteral("&Save"), QStringLiteral("CmdSave"), data_);
  close_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), data_);
  edit_->setEnabled(false);
  save_->setEnabled(false);
  v->addLayout(entry::centredButtonRow({edit_, save_, close_}, 90));
}

QWidget* ExtraInfoForm::buildPage(int p) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Fra1_%1").arg(p));
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(4);
  const int rowsBefore = 2;  // heading and year label
  for (size_t i = 0; i < def_.perYear.size(); ++i) {
    auto* caption = new QLabel(shownCaption(def_.perYear[i].caption), page);
    caption->setWordWrap(true);
    caption->setFixedWidth(kCaptionWidth);
    grid->addWidget(caption, rowsBefore + static_cast<int>(i), 0);
  }
  // Page p holds columns p*columnsPerPage up to the smaller of that plus columnsPerPage and
  // kColumns, minus one. With 6 per page and 15 columns, page 2 holds columns 12 to 14.
  const int first = p * def_.columnsPerPage;
  const int last = std::min(kColumns, first + def_.columnsPerPage) - 1;
  for (int k = first; k <= last; ++k) {
    // Grid column 0 holds the captions, so the cells of the page's first year column go in column
    // 1.
    const int c = 1 + k - first;
    auto* heading = new QLabel(QString::fromStdString(core::statements::extraColumnHeading(k)), page);
    heading->setObjectName(QStringLiteral("LblHead1_%1").arg(k));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setFixedWidth(kCellWidth);
    QFont small = heading->font();
    small.setPointSizeF(std::max(8.0, small.pointSizeF() * 0.8));  // never below 8 points: it wraps instead
    heading->setFont(small);
    years_[k] = new QLabel(page);
    years_[k]->setObjectName(QStringLiteral("LblYear1_%1").arg(k));
    years_[k]->setAlignment(Qt::AlignCenter);
    headings_[k] = heading;
    grid->addWidget(heading, 0, c);
    grid->addWidget(years_[k], 1, c);
    for (size_t i = 0; i < def_.perYear.size(); ++i) {
      const ExtraFigure& f = def_.perYear[i];
      QLineEdit* e = newCell(f, QStringLiteral("Txt%1_%2").arg(QString::fromStdString(f.name)).arg(k), k);
      e->setParent(page);
      grid->addWidget(e, rowsBefore + static_cast<int>(i), c);
      cells_[k][i] = e;
    }
  }
  // The stretch after the last cell column keeps the cells packed to the left when a page has
  // fewer columns.
  grid->setColumnStretch(def_.columnsPerPage + 1, 1);
  grid->setRowStretch(rowsBefore + static_cast<int>(def_.perYear.size()), 1);

  // The page buttons span the caption column, every cell column and the stretch column, under the
  // last figure row.
  grid->addLayout(pageButtons_.addRow(p, page, [this](int to) { showPage(to); }),
                  rowsBefore + static_cast<int>(def_.perYear.size()) + 1, 0, 1, def_.columnsPerPage + 2);
  return page;
}

void ExtraInfoForm::showPage(int p) {
  pages_->setCurrentIndex(p);
}

void ExtraInfoForm::setColumnShown(int k, bool shown) {
  headings_[k]->setVisible(shown);
  years_[k]->setVisible(shown);
  for (QLineEdit* e : cells_[k]) e->setVisible(shown);
}

void ExtraInfoForm::chooseCompany() {
  const int cmpno = panel_->takeChosen(ctx_.state);
  if (cmpno == 0) {
    ctx_.messages->ok(QStringLiteral("No Record Found ..."), kAlert, entry::MsgIcon::Exclamation);
    return;
  }
  // cmpno_ is set before SelCmp, which reads the company by it.
  cmpno_ = cmpno;
  panel_->handOverTo(data_);
  SelCmp();
}

bool ExtraInfoForm::chooseCompanyFor(int cmpno) {
  // findData gives -1 when the company is not in the panel's list.
  const int i = panel_->combo()->findData(cmpno);
  if (i < 0) return false;
  panel_->combo()->setCurrentIndex(i);
  chooseCompany();
  // True only if the company could also be read and is now the current one.
  return companyFound_ && cmpno_ == cmpno;
}

bool ExtraInfoForm::showFigure(std::string_view column, int year) {
  const int k = cols_.columnOfYear(year);
  // A year outside the company's saved columns has no shown cell to focus.
  if (!companyFound_ || k < 0 || k >= kColumns || !cols_.isSaved(k)) return false;
  for (std::size_t f = 0; f < def_.perYear.size(); ++f) {
    if (!core::sameColumn(def_.perYear[f].column, column)) continue;
    // The page that holds column k: with 6 per page, column 8 is on page 1.
    showPage(k / def_.columnsPerPage);
    cells_[static_cast<std::size_t>(k)][f]->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void ExtraInfoForm::SelCmp() {
  const std::optional<data::Company> c = findCompany(ctx_, cmpno_, kAlert);
  companyFound_ = c.has_value();
  showPage(0);
  if (!companyFound_) {
    // The company went away since the list was filled: nothing to show or save.
    for (int k = 0; k < kColumns; ++k) setColumnShown(k, false);
    Lock_All();
    return;
  }
  cname_->setText(c->cmpname);
  amtIn_->setText(data::amountUnitWord(c->amtin));
  figr_ = c->figr;
  // The column layout comes from the company's number of years, its current year and its type.
  // Visibility, year labels, Fill and Save all follow from it.
  cols_ = core::YearColumns(c->noofyear, c->cyear, c->cmptype);
  for (int k = 0; k < kColumns; ++k) {
    setColumnShown(k, cols_.isSaved(k));
    years_[k]->setText(QString::fromStdString(core::yearLabel(cols_.year(k))));
  }
  // The second page button appears with more columns than one page holds, the third with more than
  // two pages: 8 columns at 6 per page show only the second.
  pageButtons_.showFor(cols_.count() > def_.columnsPerPage, cols_.count() > 2 * def_.columnsPerPage);
  // The old company's figures are cleared before Fill, which only sets the cells that have stored
  // values.
  Clear();
  unsaved_ = false;
  if (!Fill()) {
    // Rows that could not be read must not be replaced by what is typed here.
    Lock_All();
    edit_->setEnabled(false);
    save_->setEnabled(false);
    return;
  }
  // Stored rows stay locked until Edit is pressed; a company with no rows opens straight for
  // entry.
  if (storedRows_) {
    Lock_All();
    edit_->setEnabled(true);
    save_->setEnabled(false);
  } else {
    Unlock_All();
    edit_->setEnabled(false);
    save_->setEnabled(true);
  }
  singles_.front()->setFocus(Qt::OtherFocusReason);
}

QString ExtraInfoForm::shownValue(double v) const {
  // figr_ 1 shows the amount formatted; any other value shows it rounded half-even to a whole
  // number.
  if (figr_ == 1) return QString::fromStdString(core::formatAmount(v));
  return QString::fromStdString(core::numberToText(core::roundHalfEven(v, 0)));
}

bool ExtraInfoForm::Fill() {
  const std::optional<std::vector<data::Row>> read = readStoredRows(ctx_, def_.table, cmpno_, kAlert);
  if (!read) return false;
  const std::vector<data::Row>& rows = *read;
  storedRows_ = !rows.empty();
  // The versions of the rows as read let Save notice rows that changed in the database since they
  // were shown.
  guard_.versions = data::versionsOfRows(QString::fromStdString(def_.table), rows);
  // filling_ keeps figureLeft from acting while the screen itself sets the cells.
  filling_ = true;
  // Each row goes to the column of its own year; a year without a row counts
  // as twelve months, and so its period starts at twelve.
  const int period = def_.periodFigure();
  // A negative periodFigure means the definition has no period figure and no default is set.
  for (int k = cols_.firstSaved(); k <= cols_.last(); ++k)
    if (period >= 0) cells_[k][period]->setText(shownValue(def_.defaultPeriod));
  const data::Row* lastPlaced = nullptr;
  for (const data::Row& r : rows) {
    const int k = cols_.columnOfYear(static_cast<int>(r.number(QStringLiteral("year1"))));
    // A row whose year maps to no saved column is skipped.
    if (k < 0 || !cols_.isSaved(k)) continue;
    for (size_t i = 0; i < def_.perYear.size(); ++i)
      cells_[k][i]->setText(shownValue(r.number(QString::fromStdString(def_.perYear[i].column))));
    lastPlaced = &r;
  }
  // The one-off figures are the same in every row; the last one shows them.
  if (lastPlaced)
    for (size_t i = 0; i < def_.single.size(); ++i)
      singles_[i]->setText(shownValue(lastPlaced->number(QString::fromStdString(def_.single[i].column))));
  filling_ = false;
  return true;
}

void ExtraInfoForm::Clear() {
  for (QLineEdit* e : singles_) e->clear();
  for (const auto& column : cells_)
    for (QLineEdit* e : column) e->clear();
}

void ExtraInfoForm::Lock_All() {
  for (QLineEdit* e : singles_) e->setReadOnly(true);
  for (const auto& column : cells_)
    for (QLineEdit* e : column) e->setReadOnly(true);
}

void ExtraInfoForm::Unlock_All() {
  for (QLineEdit* e : singles_) e->setReadOnly(false);
  for (const auto& column : cells_)
    for (QLineEdit* e : column) e->setReadOnly(false);
}

bool ExtraInfoForm::periodMove(int k) {
  // Moves from column k to the first figure of the next column. From the very last column it wraps
  // to the first saved one; past the last shown column the focus stays. It always returns true.
  int next = k + 1;
  if (k == kColumns - 1) {
    next = cols_.firstSaved();
  } else if (next > cols_.last()) {
    return true;  // the next column is not shown: the focus stays
  }
  showPage(next / def_.columnsPerPage);
  cells_[next][0]->setFocus(Qt::TabFocusReason);
  return true;
}

void ExtraInfoForm::figureLeft(QLineEdit* cell, const ExtraFigure& f, int year, const QString& text) {
  // A cell loses the focus also to the message that refuses it.
  if (filling_ || telling_ || cell->isReadOnly() || text.isEmpty()) return;
  // Only a negative figure is refused as the cell is left; the accounting
  // period is checked whole on Save.
  if (core::textToNumber(text.toStdString()) >= 0) return;
  // pendingFault_ is cleared by refuse, reportFault and closeEvent.
  pendingFault_ = cell;
  // Told once the focus has settled on the next cell.
  QPointer<QLineEdit> guard(cell);
  QTimer::singleShot(0, this, [this, guard, &f, year] {
    // The deferred message is dropped when the cell is gone, when another check has cleared or
    // replaced pendingFault_, or when the cell no longer holds a negative value.
    if (!guard || pendingFault_ != guard.data() || entry::cellValue(guard) >= 0) return;
    refuse(guard, f, core::statements::FigureFault::Negative, year);
  });
}

void ExtraInfoForm::refuse(QLineEdit* cell, const ExtraFigure& f, core::statements::FigureFault fault, int year) {
  pendingFault_ = nullptr;
  // A per-year cell turns to its page first; one-off fields are not in cells_, so the page does
  // not change for them.
  for (int k = 0; k < kColumns; ++k)
    for (QLineEdit* e : cells_[k])
      if (e == cell) showPage(k / def_.columnsPerPage);
  // The cell takes the focus before the message, so that the focus comes back
  // to it when the message closes (a sub-window gives it to what had it last).
  cell->setFocus(Qt::OtherFocusReason);
  // telling_ stays set while the message is open, so the focus it takes does not start another
  // refusal.
  telling_ = true;
  ctx_.messages->ok(QString::fromStdString(core::statements::figureFaultText(f, fault, year)), kAlert,
                    entry::MsgIcon::Exclamation);
  telling_ = false;
}

bool ExtraInfoForm::reportFault() {
  // Checks run over the one-off fields first, then the saved columns from left to right in figure
  // order. Only the first fault found is reported.
  pendingFault_ = nullptr;
  for (size_t i = 0; i < def_.single.size(); ++i)
    if (auto fault = core::statements::figureFault(def_.single[i], entry::cellValue(singles_[i]))) {
      refuse(singles_[i], def_.single[i], *fault, 0);
      return true;
    }
  for (int k = cols_.firstSaved(); k <= cols_.last(); ++k)
    for (size_t i = 0; i < def_.perYear.size(); ++i)
      if (auto fault = core::statements::figureFault(def_.perYear[i], entry::cellValue(cells_[k][i]))) {
        refuse(cells_[k][i], def_.perYear[i], *fault, cols_.year(k));
        return true;
      }
  return false;
}

bool ExtraInfoForm::Save() {
  if (!companyFound_ || reportFault()) return false;
  std::vector<double> single;
  for (QLineEdit* e : singles_) single.push_back(entry::cellValue(e));
  std::vector<data::Row> rows;
  // Each saved column gives one row, and every row carries the same one-off values.
  for (int k = cols_.firstSaved(); k <= cols_.last(); ++k) {
    std::vector<double> figures;
    for (QLineEdit* e : cells_[k]) figures.push_back(entry::cellValue(e));
    rows.push_back(
        data::toRow(core::statements::extraInfoRow(def_, single, figures, cmpno_, cols_.year(k), cols_.cyear())));
  }
  try {
    // The write runs against guard_. On a conflict, the given reload (SelCmp) can refresh the
    // screen; any outcome other than Saved means nothing is kept.
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kAlert, guard_,
        [&] { data::YearlyTable(ctx_.db, QString::fromStdString(def_.table)).save(rows, guard_); },
        [this] { SelCmp(); });
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(QString::fromUtf8(e.what()), kAlert);
    return false;
  }
  storedRows_ = true;
  unsaved_ = false;
  return true;
}

void ExtraInfoForm::editClicked() {
  // Edit only makes sense once rows are stored; before that the cells are already open.
  if (!storedRows_) return;
  Unlock_All();
  showPage(0);
  singles_.front()->setFocus(Qt::OtherFocusReason);
  edit_->setEnabled(false);
  save_->setEnabled(true);
}

void ExtraInfoForm::saveClicked() {
  if (!companyFound_) return;
  // Alt+S leaves the focus in the cell; the sum typed there counts once it is left.
  const QPointer<QWidget> typingIn = QApplication::focusWidget();
  // Moving the focus to the Save button runs the leave rule of the cell being typed in before the
  // figures are checked.
  save_->setFocus(Qt::OtherFocusReason);
  if (reportFault()) return;
  if (!ctx_.messages->yes(QStringLiteral("Want to Save ?"), QStringLiteral("Velmora's Alert..."))) {
    // Not now: the figures stay as typed, still to be saved or asked about on closing.
    if (typingIn) typingIn->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!Save()) return;
  Lock_All();
  edit_->setEnabled(true);
  save_->setEnabled(false);
  // The screen reloads from the database after the save, and Fill refreshes guard_ with the new
  // row versions.
  Clear();
  Fill();
}

void ExtraInfoForm::closeEvent(QCloseEvent* e) {
  if (unsaved_ && companyFound_ && !entry::closeAfterAskingToSave(ctx_, close_, [this] { return Save(); })) {
    e->ignore();
    return;
  }
  unsaved_ = false;
  // A queued refusal finds pendingFault_ cleared and shows nothing after the close.
  pendingFault_ = nullptr;
  QWidget::closeEvent(e);
}

QWidget* createExtraInfo(entry::AppContext& ctx) {
  return new ExtraInfoForm(ctx);
}

}  // namespace fc::input
