/*
 * Reads a file of ledger balances from a company's accounts, lets the user map each ledger to a
 * statement line, and writes one year's figures from that mapping. chooseCompany leads to
 * showCompany, which fills the year list. readFile loads ledgers_ and fresh_, and fillMapping and
 * showRow paint the grid from them. Every change of year, amount box or chosen line runs
 * recompute, which rebuilds computed_ and then redraws the checks and the before-and-after
 * preview. The shared loading_ flag keeps the signal handlers quiet while the code itself writes
 * the grid or the year list. Import writes only under the row versions that the preview recorded
 * in guard_, and Save only remembers the mapping.
 */
#include "input/import_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "core/import/amount_text.h"
#include "core/import/import_file.h"
#include "core/import/import_preview.h"
#include "core/numbers.h"
#include "core/report/indian_format.h"
#include "core/year_columns.h"
#include "data/db_error.h"
#include "data/import_mapping_table.h"
#include "data/imported_year.h"
#include "data/transaction.h"
#include "data/year_import_run.h"
#include "entry/command_buttons.h"
#include "entry/company_panel.h"
#include "entry/messages.h"
#include "entry/save_conflict.h"
#include "entry/save_on_close.h"
#include "input/import_line_delegate.h"
#include "input/screen_reads.h"

namespace fc::input {

namespace {

namespace imp = core::import;

// Used as the caption of every message box this screen raises.
const QString kTitle = QStringLiteral("Import from Accounts");

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Shows the magnitude with a side marker: a negative balance gets " Cr", and zero or positive gets
// " Dr". So -500 and 500 differ only in the suffix.
QString rupees(double v) {
  return q(core::formatIndian(std::fabs(v), 2)) + (v < 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

// Clears only the editable flag, so the cell can still be selected and copied.
QTableWidgetItem* readOnly(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// Preview cells are right-aligned, and total lines are drawn in bold.
QTableWidgetItem* figure(double v, bool bold) {
  auto* item = readOnly(q(core::formatAmount(v)));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (bold) {
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
  }
  return item;
}

// The index of the line in lineChoices(); -1 for "not used".
int choiceOf(const imp::LineTarget& t) {
  // Built once, on first call, from the lower-cased text of each choice's target, so a target
  // matches its choice whatever its case. If two choices share a text, the later index overwrites
  // the earlier one.
  static const std::map<QString, int> index = [] {
    std::map<QString, int> out;
    const auto& choices = imp::lineChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
      out[q(imp::lineText(choices[i].target)).toLower()] = static_cast<int>(i);
    return out;
  }();
  // A target that is not used, or whose text matches no choice, maps to -1, the "not used" entry.
  if (!t.used()) return -1;
  const auto it = index.find(q(imp::lineText(t)).toLower());
  return it == index.end() ? -1 : it->second;
}

// True only for a ledger left unused by default (not by the user's choice) whose balance is at
// least half a paisa. The closing balance is used when the file gives one, else the opening. A
// closing of 0.004 therefore counts as settled and is not flagged.
bool unmappedWithBalance(const imp::MappedLedger& m) {
  const imp::LedgerBalance& l = m.ledger;
  return !m.target.used() && m.byDefault && std::fabs(l.closingKnown ? l.closing : l.opening) >= 0.005;
}

QString html(const QString& s) {
  return s.toHtmlEscaped();
}

}  // namespace

// Builds the company panel and a hidden data area. The data area appears only once a company is
// chosen.
ImportForm::ImportForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("FrmImport"));
  setWindowTitle(QStringLiteral("Input : Import from Accounts"));
  auto* outer = new QVBoxLayout(this);
  panel_ = new entry::CompanyPanel({}, this);
  outer->addWidget(panel_, 0, Qt::AlignTop);

  data_ = new QWidget(this);
  auto* v = new QVBoxLayout(data_);
  cname_ = new QLabel(data_);
  cname_->setObjectName(QStringLiteral("LblCmpName"));
  QFont bold = cname_->font();
  bold.setBold(true);
  cname_->setFont(bold);
  v->addWidget(cname_);

  year_ = new QComboBox(data_);
  year_->setObjectName(QStringLiteral("CmbYear"));
  file_ = new QLineEdit(data_);
  file_->setObjectName(QStringLiteral("TxtFile"));
  file_->setPlaceholderText(QStringLiteral("An XML export of the accounts, or a trial balance as .xlsx or .csv"));
  auto* browse = entry::commandButton(QStringLiteral("Bro&wse..."), QStringLiteral("CmdBrowse"), data_);
  auto* read = entry::commandButton(QStringLiteral("&Read File"), QStringLiteral("CmdRead"), data_);
  closingStock_ = new QLineEdit(data_);
  closingStock_->setObjectName(QStringLiteral("TxtClosingStock"));
  closingStock_->setPlaceholderText(QStringLiteral("when the books do not carry it"));
  instalments_ = new QLineEdit(data_);
  instalments_->setObjectName(QStringLiteral("TxtInstalments"));
  instalments_->setPlaceholderText(QStringLiteral("moved from term loans to current liabilities"));
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_, 1);
  fileRow->addWidget(browse);
  fileRow->addWidget(read);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Year of &actuals:"), year_);
  auto* fileLabel = new QLabel(QStringLiteral("&File:"), data_);
  fileLabel->setBuddy(file_);
  form->addRow(fileLabel, fileRow);
  form->addRow(QStringLiteral("Closing &stock (Rs.):"), closingStock_);
  form->addRow(QStringLiteral("Term-loan instalments &due within a year (Rs.):"), instalments_);
  v->addLayout(form);

  auto* split = new QSplitter(Qt::Horizontal, data_);
  auto* left = new QWidget(split);
  auto* lv = new QVBoxLayout(left);
  lv->setContentsMargins(0, 0, 0, 0);
  onlyUnmapped_ = new QCheckBox(QStringLiteral("Only &unmapped and new ledgers"), left);
  onlyUnmapped_->setObjectName(QStringLiteral("ChkUnmapped"));
  lv->addWidget(onlyUnmapped_);
  // The five columns follow the Column enum, and the Line column gets its own delegate for picking
  // a statement line.
  mapping_ = new QTableWidget(0, Columns, left);
  mapping_->setObjectName(QStringLiteral("GrdMapping"));
  mapping_->setHorizontalHeaderLabels({QStringLiteral("Ledger"), QStringLiteral("Group"),
                                       QStringLiteral("Closing (Rs.)"), QStringLiteral("Statement line"),
                                       QStringLiteral("Note")});
  mapping_->setItemDelegateForColumn(Line, new ImportLineDelegate(mapping_));
  mapping_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Indexed by Column, so these widths must stay in the enum's order and count.
  const int widths[] = {165, 120, 115, 270, 150};
  for (int c = Ledger; c < Columns; ++c) mapping_->setColumnWidth(c, widths[c]);
  mapping_->horizontalHeader()->setStretchLastSection(true);
  mapping_->verticalHeader()->setDefaultSectionSize(22);
  lv->addWidget(mapping_, 1);
  checks_ = new QLabel(left);
  checks_->setObjectName(QStringLiteral("LblChecks"));
  checks_->setWordWrap(true);
  checks_->setTextFormat(Qt::RichText);
  lv->addWidget(checks_);

  preview_ = new QTableWidget(0, 3, split);
  preview_->setObjectName(QStringLiteral("GrdPreview"));
  preview_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  preview_->verticalHeader()->hide();
  preview_->verticalHeader()->setDefaultSectionSize(20);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  split->setSizes({760, 400});
  v->addWidget(split, 1);

  auto* import = entry::commandButton(QStringLiteral("Im&port"), QStringLiteral("CmdImport"), data_);
  auto* undo = entry::commandButton(QStringLiteral("U&ndo Last Import"), QStringLiteral("CmdUndo"), data_);
  close_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), data_);
  v->addLayout(entry::centredButtonRow({import, undo, close_}, 110));
  outer->addWidget(data_, 1);
  // Hidden until chooseCompany hands over from the panel.
  data_->setVisible(false);
  setMinimumSize(1200, 680);

  panel_->fillFor(ctx_, this, QStringLiteral("FrmImport"));
  connect(panel_, &entry::CompanyPanel::chosen, this, &ImportForm::chooseCompany);
  connect(browse, &QPushButton::clicked, this, &ImportForm::browse);
  connect(read, &QPushButton::clicked, this, [this] { readFile(); });
  connect(file_, &QLineEdit::returnPressed, this, [this] { readFile(); });
  // showCompany refills this list with loading_ set, so adding each year does not trigger a
  // recompute of its own.
  connect(year_, &QComboBox::currentIndexChanged, this, [this] {
    if (!loading_) recompute();
  });
  for (QLineEdit* box : {closingStock_, instalments_})
    connect(box, &QLineEdit::editingFinished, this, &ImportForm::recompute);
  connect(onlyUnmapped_, &QCheckBox::toggled, this, &ImportForm::filterRows);
  // Programmatic writes by fillMapping and showRow are skipped through loading_. A Line edit
  // carries the chosen index in UserRole. A Note edit becomes the reason, but only for a ledger
  // that goes to no line.
  connect(mapping_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (loading_) return;
    if (item->column() == Line) chooseLine(item->row(), item->data(Qt::UserRole).toInt());
    if (item->column() == Note && !ledgers_[static_cast<std::size_t>(item->row())].target.used())
      ledgers_[static_cast<std::size_t>(item->row())].target.reason = item->text().toStdString();
  });
  connect(import, &QPushButton::clicked, this, [this] { Import(); });
  connect(undo, &QPushButton::clicked, this, [this] { undoImport(); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  entry::closeOnEscape(this);
}

void ImportForm::chooseCompany() {
  // A result of 0 means nothing was chosen, so the data area stays hidden.
  const int cmpno = panel_->takeChosen(ctx_.state);
  if (cmpno == 0) {
    ctx_.messages->ok(QStringLiteral("No Record Found ..."), kTitle, entry::MsgIcon::Exclamation);
    return;
  }
  panel_->handOverTo(data_);
  showCompany(cmpno);
}

void ImportForm::showCompany(int cmpno) {
  // On failure the previous company's state is left as it was, and nothing is shown.
  company_ = findCompany(ctx_, cmpno, kTitle);
  if (!company_) return;
  cname_->setText(
      QStringLiteral("%1 (figures in %2)").arg(company_->cmpname.trimmed(), data::amountUnitWord(company_->amtin)));
  data_->setVisible(true);
  loading_ = true;
  year_->clear();
  // The years of the company's columns; the first without figures is the
  // likely one, else the last year of actuals.
  int likely = -1;
  // Lists cyear-2 through cyear+noofyear inclusive. With cyear 2020 and noofyear 5 that is 2018 to
  // 2025, eight entries.
  for (int y = company_->cyear - 2; y <= company_->cyear + company_->noofyear; ++y) {
    year_->addItem(q(core::yearLabel(y)), y);
    // A database error while probing a year is swallowed, so that year simply cannot be the
    // preselected one.
    try {
      if (likely < 0 && data::tablesWithFiguresOf(ctx_.db, cmpno, y).isEmpty()) likely = year_->count() - 1;
    } catch (const data::DbError&) {
    }
  }
  // Falls back to cyear-1, which is always inside the listed range.
  year_->setCurrentIndex(likely < 0 ? year_->findData(company_->cyear - 1) : likely);
  // Ledgers read for a previous company are dropped, so the user must read a file again.
  ledgers_.clear();
  fresh_.clear();
  mapping_->setRowCount(0);
  loading_ = false;
  unsaved_ = false;
  recompute();
}

int ImportForm::chosenYear() const {
  return year_->currentData().toInt();
}

void ImportForm::browse() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Import from Accounts"), file_->text(),
                                   QStringLiteral("Accounts exports (*.xml *.xlsx *.csv *.txt);;All files (*)"));
  if (path.isEmpty()) return;
  file_->setText(path);
  readFile();
}

bool ImportForm::readFile() {
  if (!company_) return false;
  // Only choices made since the last read, import or save are at stake. Declining keeps the grid
  // as it is.
  if (unsaved_ && !ctx_.messages->yes(QStringLiteral("Reading a file drops the lines chosen for the ledgers read "
                                                     "before. Read it?"),
                                      kTitle))
    return false;
  imp::LedgerFile file;
  data::StartingMapping start;
  // Both steps must succeed before any member is touched. A read or database failure leaves the
  // earlier ledgers in place.
  try {
    file = imp::readLedgerFile(file_->text().trimmed());
    start = data::startingMapping(ctx_.db, company_->cmpno, file);
  } catch (const imp::ReadError& e) {
    ctx_.messages->ok(q(e.what()), kTitle, entry::MsgIcon::Critical);
    return false;
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
    return false;
  }
  ledgers_ = std::move(start.ledgers);
  fileWarnings_ = file.warnings;
  fresh_.assign(ledgers_.size(), false);
  // A ledger is marked new when its name appears in start.fresh. The match is by name, so two rows
  // with the same name are marked together.
  for (std::size_t i = 0; i < ledgers_.size(); ++i)
    fresh_[i] = std::find(start.fresh.begin(), start.fresh.end(), ledgers_[i].ledger.name) != start.fresh.end();
  unsaved_ = false;
  fillMapping();
  recompute();
  return true;
}

// loading_ stays set for the whole fill, so the itemChanged handler ignores each cell written.
// Updates are suspended until every row is in.
void ImportForm::fillMapping() {
  loading_ = true;
  mapping_->setUpdatesEnabled(false);
  mapping_->setRowCount(static_cast<int>(ledgers_.size()));
  for (int r = 0; r < mapping_->rowCount(); ++r) {
    const imp::LedgerBalance& l = ledgers_[static_cast<std::size_t>(r)].ledger;
    mapping_->setItem(r, Ledger, readOnly(q(l.name)));
    mapping_->setItem(r, Group, readOnly(q(l.group)));
    auto* amount = readOnly(rupees(l.closingKnown ? l.closing : l.opening));
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!l.closingKnown) amount->setToolTip(QStringLiteral("The opening stock: the export carries no closing figure."));
    mapping_->setItem(r, Amount, amount);
    // The Line and Note cells start empty and are filled by showRow.
    mapping_->setItem(r, Line, new QTableWidgetItem);
    mapping_->setItem(r, Note, new QTableWidgetItem);
    showRow(r);
  }
  mapping_->setUpdatesEnabled(true);
  loading_ = false;
  // Reapplies the "only unmapped" filter to the new rows.
  filterRows();
}

// The row's line, and its mark: unmapped (a question before the import) or
// new (a ledger the remembered mapping does not know).
void ImportForm::showRow(int r) {
  // Saves and restores loading_ rather than clearing it, because fillMapping calls this while
  // already loading.
  const bool was = loading_;
  loading_ = true;
  const imp::MappedLedger& m = ledgers_[static_cast<std::size_t>(r)];
  const int choice = choiceOf(m.target);
  QTableWidgetItem* line = mapping_->item(r, Line);
  line->setData(Qt::UserRole, choice);
  line->setText(lineChoiceCaption(choice));
  QTableWidgetItem* note = mapping_->item(r, Note);
  const bool unmapped = unmappedWithBalance(m);
  const bool fresh = fresh_[static_cast<std::size_t>(r)];
  // The note is composed from the ledger's state. An unmapped ledger gives "Unmapped: <reason>",
  // and an unused one gives its reason or "not used". A new ledger gets "New ledger" in front, so
  // a new unused ledger with no reason reads "New ledger; not used".
  QString text;
  if (unmapped)
    text = QStringLiteral("Unmapped: ") + q(m.target.reason);
  else if (!m.target.used())
    text = q(m.target.reason.empty() ? std::string("not used") : m.target.reason);
  if (fresh) text = QStringLiteral("New ledger") + (text.isEmpty() ? QString() : QStringLiteral("; ") + text);
  note->setText(text);
  // The reason a ledger is not used is the user's to write.
  note->setFlags(m.target.used() || unmapped ? note->flags() & ~Qt::ItemIsEditable
                                             : note->flags() | Qt::ItemIsEditable);
  // Red for unmapped wins over yellow for new, and a ledger that is neither gets the default
  // background.
  const QBrush mark = unmapped ? QBrush(QColor(255, 205, 205)) : fresh ? QBrush(QColor(255, 240, 170)) : QBrush();
  for (int c = Ledger; c < Columns; ++c) mapping_->item(r, c)->setBackground(mark);
  loading_ = was;
}

void ImportForm::filterRows() {
  // When checked, only unmapped and new rows stay visible.
  const bool only = onlyUnmapped_->isChecked();
  for (int r = 0; r < mapping_->rowCount(); ++r) {
    const auto i = static_cast<std::size_t>(r);
    mapping_->setRowHidden(r, only && !unmappedWithBalance(ledgers_[i]) && !fresh_[i]);
  }
}

void ImportForm::chooseLine(int row, int choice) {
  // Rows outside the ledgers are ignored.
  if (row < 0 || row >= static_cast<int>(ledgers_.size())) return;
  const auto& choices = imp::lineChoices();
  imp::MappedLedger& m = ledgers_[static_cast<std::size_t>(row)];
  // Any index outside the choices, including -1, makes the ledger unused with the reason "not used
  // by choice".
  m.target = choice >= 0 && choice < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(choice)].target
                                                                      : imp::LineTarget{{}, {}, "not used by choice"};
  // A user's choice is never counted as unmapped, even when it is "not used".
  m.byDefault = false;
  unsaved_ = true;
  showRow(row);
  recompute();
}

// An empty box gives no amount and no problem. Text that does not parse, is negative, or carries a
// side marker is reported in problems and also gives no amount.
std::optional<double> ImportForm::rupeesIn(const QLineEdit* box, const QString& what, QStringList& problems) const {
  const QString t = box->text().trimmed();
  if (t.isEmpty()) return std::nullopt;
  const auto a = imp::parseAmount(t.toStdString());
  if (!a || a->value < 0 || a->side != imp::AmountText::Side::None) {
    problems << QStringLiteral("%1 \"%2\" is not an amount in rupees (such as 3,50,000).").arg(what, t);
    return std::nullopt;
  }
  return a->value;
}

void ImportForm::recompute() {
  if (!company_) return;
  // Problems are gathered afresh on every recompute, and showChecks and Import read them.
  amountProblems_.clear();
  const data::ImportAmounts amounts{rupeesIn(closingStock_, QStringLiteral("The closing stock"), amountProblems_),
                                    rupeesIn(instalments_, QStringLiteral("The instalments due"), amountProblems_)};
  // A stale result must not survive. The import is computed only when ledgers are read and the
  // company's unit converts to rupees, and a database error leaves it empty.
  computed_.reset();
  if (!ledgers_.empty() && imp::rupeesPerUnit(company_->amtin.toStdString()) != 0) {
    try {
      computed_ = data::computeImport(ctx_.db, *company_, chosenYear(), ledgers_, amounts);
    } catch (const data::DbError& e) {
      ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
    }
  }
  showChecks();
  showPreview();
}

void ImportForm::showChecks() {
  // Problems with the amount boxes refuse the import, while the file's own warnings only warn.
  QStringList refusals = amountProblems_, warnings;
  for (const std::string& w : fileWarnings_) warnings << q(w);
  if (!company_ || ledgers_.empty()) {
    checks_->setText(QStringLiteral("Choose the year and a file, then Read File."));
    return;
  }
  if (imp::rupeesPerUnit(company_->amtin.toStdString()) == 0)
    refusals << QStringLiteral("The company's amount unit \"%1\" is none of thousands, lacs or crores.")
                    .arg(company_->amtin);
  if (computed_) {
    const double d = computed_->trialBalanceDifference;
    // A positive difference means the debits are larger.
    if (d != 0)
      refusals << QStringLiteral("The trial balance does not balance: the %1 by Rs. %2.")
                      .arg(d > 0 ? QStringLiteral("debits exceed the credits")
                                 : QStringLiteral("credits exceed the debits"),
                           q(core::formatIndian(std::fabs(d), 2)));
    if (!computed_->unmapped.empty())
      refusals << QStringLiteral("%1 ledger(s) with a balance have no line: choose one, or \"Not used\".")
                      .arg(computed_->unmapped.size());
    for (const std::string& w : computed_->warnings) warnings << q(w);
  }
  // Refusals are drawn in red with a cross and warnings in orange. The green "all agree" line
  // appears only when nothing refuses. Every message is HTML-escaped first, because the label
  // shows rich text.
  QString text;
  for (const QString& r : refusals) text += QStringLiteral("<div style='color:#b00000'>&#10007; %1</div>").arg(html(r));
  for (const QString& w : warnings) text += QStringLiteral("<div style='color:#a05000'>&#9888; %1</div>").arg(html(w));
  if (refusals.isEmpty())
    text += QStringLiteral(
                "<div style='color:#006000'>&#10003; %1 ledgers; the trial balance agrees and every "
                "ledger with a balance has a line.</div>")
                .arg(ledgers_.size());
  checks_->setText(text);
}

void ImportForm::showPreview() {
  // Cleared first, so a failed or missing computation leaves an empty preview under fresh headers.
  preview_->setRowCount(0);
  const QString unit = company_ ? data::amountUnitWord(company_->amtin) : QString();
  preview_->setHorizontalHeaderLabels({QStringLiteral("Year's statement lines (in %1)").arg(unit),
                                       QStringLiteral("Stored"), QStringLiteral("After import")});
  if (!computed_) return;
  std::vector<data::StoredStatement> statements;
  try {
    statements = data::storedStatements(ctx_.db, company_->cmpno, chosenYear(), *computed_);
    // The import writes over the year only as this preview shows it.
    guard_ = {data::importedVersions(statements, company_->cmpno, chosenYear()), false};
    previewYear_ = chosenYear();
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
    return;
  }
  for (const data::StoredStatement& s : statements) {
    int r = preview_->rowCount();
    preview_->insertRow(r);
    auto* heading = readOnly(q(s.def->caption));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    heading->setBackground(QColor(225, 232, 245));
    preview_->setItem(r, 0, heading);
    // Each statement gets a heading row spanning all three columns, followed by its lines.
    preview_->setSpan(r, 0, 1, 3);
    for (const imp::PreviewLine& l : imp::previewLines(*s.def, s.stored ? &*s.stored : nullptr, *s.imported)) {
      r = preview_->rowCount();
      preview_->insertRow(r);
      // Detail lines are indented by four spaces, and totals are not.
      preview_->setItem(r, 0, readOnly((l.total ? QString() : QStringLiteral("    ")) + q(l.caption)));
      preview_->setItem(r, 1, figure(l.before, l.total));
      preview_->setItem(r, 2, figure(l.after, l.total));
      // An after-figure that differs from the stored one by at least half a paisa is drawn in
      // blue.
      if (std::fabs(l.before - l.after) >= 0.005) preview_->item(r, 2)->setForeground(QColor(0, 70, 170));
    }
  }
  preview_->resizeColumnToContents(1);
  preview_->resizeColumnToContents(2);
}

bool ImportForm::Import() {
  if (!company_) return false;
  if (ledgers_.empty()) {
    ctx_.messages->ok(QStringLiteral("Read a file of the accounts first."), kTitle, entry::MsgIcon::Information);
    return false;
  }
  // Re-reads the amount boxes and the year, so the import uses what is on screen now and not the
  // last recompute.
  recompute();
  if (!amountProblems_.isEmpty() || !computed_) {
    ctx_.messages->ok(amountProblems_.isEmpty() ? QStringLiteral("The year cannot be computed.")
                                                : amountProblems_.join(QLatin1Char('\n')),
                      kTitle, entry::MsgIcon::Exclamation);
    return false;
  }
  const imp::YearImport& y = *computed_;
  // Nothing is written while the trial balance is off or a ledger with a balance has no line.
  if (y.trialBalanceDifference != 0 || !y.unmapped.empty()) {
    QStringList why;
    if (y.trialBalanceDifference != 0)
      why << QStringLiteral("The trial balance does not balance: the difference is Rs. %1.")
                 .arg(q(core::formatIndian(y.trialBalanceDifference, 2)));
    if (!y.unmapped.empty()) {
      QStringList names;
      // Names at most ten ledgers. With 13 unmapped the list shows ten names and then "and 3
      // more".
      for (std::size_t i = 0; i < y.unmapped.size() && i < 10; ++i) names << q(y.unmapped[i]);
      if (y.unmapped.size() > 10) names << QStringLiteral("and %1 more").arg(y.unmapped.size() - 10);
      why << QStringLiteral("These ledgers have a balance and no line:\n") + names.join(QLatin1Char('\n'));
    }
    ctx_.messages->ok(why.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nNothing is written."), kTitle,
                      entry::MsgIcon::Exclamation);
    return false;
  }
  const int year = chosenYear();
  const QString label = q(core::yearLabel(year));
  try {
    const std::vector<data::StoredStatement> statements = data::storedStatements(ctx_.db, company_->cmpno, year, y);
    // If the year was changed after the preview was built, the guard is refreshed from the
    // statements read just now.
    if (previewYear_ != year) guard_ = {data::importedVersions(statements, company_->cmpno, year), false};
    const QStringList stored = data::storedFigureLines(statements);
    // Asks before replacing a year that already holds figures, and declining writes nothing.
    if (!stored.isEmpty() &&
        !ctx_.messages->yes(QStringLiteral("The year %1 already holds figures:\n\n%2\n\nReplace them with the "
                                           "imported figures? \"Undo Last Import\" puts them back.")
                                .arg(label, stored.join(QStringLiteral("\n\n"))),
                            kTitle))
      return false;
    // The write lambda gets &guard_. On a conflict the preview is redrawn through the second
    // callback. Any outcome other than Saved returns false.
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kTitle, guard_, [&] { data::writeImport(ctx_.db, company_->cmpno, year, y, ledgers_, &guard_); },
        [this] { showPreview(); });
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(e.message(), kTitle);
    return false;
  }
  // After a successful write, every ledger counts as known to the remembered mapping, so the grid
  // is refilled without the "new" marks.
  unsaved_ = false;
  for (std::size_t i = 0; i < fresh_.size(); ++i) fresh_[i] = false;  // remembered now
  fillMapping();
  recompute();
  ctx_.messages->ok(QStringLiteral("The figures of %1 are written to the operating statement, liabilities and "
                                   "assets.")
                        .arg(label),
                    kTitle, entry::MsgIcon::Information);
  return true;
}

bool ImportForm::undoImport() {
  if (!company_) return false;
  try {
    // Only the latest import of the company can be undone, whatever year is chosen on screen.
    const std::optional<int> year = data::lastImportedYear(ctx_.db, company_->cmpno);
    if (!year) {
      ctx_.messages->ok(QStringLiteral("There is no import of this company to undo."), kTitle,
                        entry::MsgIcon::Information);
      return false;
    }
    const QString label = q(core::yearLabel(*year));
    if (!ctx_.messages->yes(QStringLiteral("Undo the import of %1? The figures it replaced come back; a year that "
                                           "held none is emptied.")
                                .arg(label),
                            kTitle))
      return false;
    data::undoLastImport(ctx_.db, company_->cmpno);
    // Redraws the preview, so the stored column shows the figures as they stand after the undo.
    recompute();
    ctx_.messages->ok(QStringLiteral("The import of %1 is undone.").arg(label), kTitle, entry::MsgIcon::Information);
    return true;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(e.message(), kTitle);
    return false;
  }
}

bool ImportForm::Save() {
  // With no company there is nothing to remember, and this counts as success so that closing can
  // go on.
  if (!company_) return true;
  try {
    // The mapping is written in one transaction, and a database error leaves the stored mapping
    // unchanged.
    data::Transaction t(ctx_.db);
    data::rememberMapping(ctx_.db, company_->cmpno, ledgers_);
    t.commit();
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(e.message(), kTitle);
    return false;
  }
  unsaved_ = false;
  return true;
}

void ImportForm::closeEvent(QCloseEvent* e) {
  // Asks only when there are unsaved choices for a loaded company. Declining, or a failed save,
  // keeps the window open.
  if (unsaved_ && company_ && !entry::closeAfterAskingToSave(ctx_, close_, [this] { return Save(); })) {
    e->ignore();
    return;
  }
  // Cleared so that a second close event does not ask again.
  unsaved_ = false;
  QWidget::closeEvent(e);
}

// The caller takes ownership of the unparented form.
QWidget* createImport(entry::AppContext& ctx) {
  return new ImportForm(ctx);
}

}  // namespace fc::input
