/*
 * Builds the Bank-Readiness Check screen and drives it. A company pick fills the year lists
 * through CompanyYearLists. Check runs the readiness check for the chosen company, years and bank
 * profile, and the findings are shown in two groups, failures then warnings. findings_ holds the
 * last result, and each row keeps its finding's index into findings_ under kFindingRole, so
 * activating a row looks the finding up there and opens the input screen that holds its figure.
 * The tree and findings_ are emptied together, so no stored index outlives the vector it points
 * into.
 */
#include "output/readiness_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "core/year_columns.h"
#include "data/bank_profile_table.h"
#include "data/db_error.h"
#include "entry/figure_locator.h"
#include "entry/messages.h"
#include "output/company_year_lists.h"
#include "output/job_messages.h"
#include "reports/jobs/readiness_job.h"

namespace fc::output {

namespace {

namespace ck = core::checks;

// Item data role that holds a finding's index into findings_. Group rows never set it, so they
// carry an invalid QVariant and activating them does nothing.
constexpr int kFindingRole = Qt::UserRole + 1;

// Takes the view's explicit length, so the view need not end in a null character.
QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The input screen that holds a table's figures; empty for none.
QString inputScreenOf(std::string_view table) {
  // Tables are compared with core::sameColumn rather than ==. A table outside these four gives an
  // empty name, which openFinding takes to mean the finding has no screen.
  if (core::sameColumn(table, "OPRSTAT")) return QStringLiteral("FrmOpStat");
  if (core::sameColumn(table, "LIABILITIES")) return QStringLiteral("FrmLiabilities");
  if (core::sameColumn(table, "ASSETS")) return QStringLiteral("FrmAssets");
  if (core::sameColumn(table, "ExtraInfo")) return QStringLiteral("FrmExtraInfo");
  return {};
}

}  // namespace

// Check and Close are auto-default, so Enter presses whichever of them has the focus.
ReadinessForm::ReadinessForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("BANK-READINESS CHECK"));
  auto* grid = new QGridLayout(this);
  auto label = [this](const QString& s) { return new QLabel(s, this); };
  lists_ = new CompanyYearLists(ctx_, this);
  profile_ = new QComboBox(this);
  profile_->setObjectName(QStringLiteral("CmbProfile"));
  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("LstFindings"));
  // The columns are year, statement, table.column and the sentence. Only the sentence stretches
  // and wraps, so rows differ in height and uniform heights are turned off.
  list_->setColumnCount(4);
  list_->setHeaderLabels({QStringLiteral("Year"), QStringLiteral("Statement"), QStringLiteral("Line"),
                          QStringLiteral("What the bank will question")});
  list_->setRootIsDecorated(true);
  list_->setWordWrap(true);
  list_->setUniformRowHeights(false);
  list_->header()->setStretchLastSection(true);
  list_->setMinimumSize(900, 360);
  verdict_ = new QLabel(this);
  verdict_->setObjectName(QStringLiteral("LblVerdict"));
  detail_ = new QLabel(this);
  detail_->setObjectName(QStringLiteral("LblDetail"));
  detail_->setWordWrap(true);
  detail_->setMinimumHeight(40);
  detail_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  check_ = new QPushButton(QStringLiteral("Chec&k"), this);
  check_->setObjectName(QStringLiteral("CmdCheck"));
  close_ = new QPushButton(QStringLiteral("C&lose"), this);
  close_->setObjectName(QStringLiteral("CmdClose"));
  for (QPushButton* b : {check_, close_}) b->setAutoDefault(true);

  grid->addWidget(label(QStringLiteral("Select Company Name : ")), 0, 0);
  grid->addWidget(lists_->company(), 0, 1, 1, 3);
  grid->addWidget(label(QStringLiteral("From Year : ")), 1, 0);
  grid->addWidget(lists_->fromYear(), 1, 1);
  grid->addWidget(label(QStringLiteral("To Year : ")), 1, 2);
  grid->addWidget(lists_->toYear(), 1, 3);
  grid->addWidget(label(QStringLiteral("Bank profile : ")), 2, 0);
  grid->addWidget(profile_, 2, 1, 1, 3);
  grid->addWidget(verdict_, 3, 0, 1, 4);
  grid->addWidget(list_, 4, 0, 1, 4);
  grid->addWidget(detail_, 5, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(label(QStringLiteral("Enter or a double click on a finding opens its statement.")));
  buttons->addStretch();
  buttons->addWidget(check_);
  buttons->addWidget(close_);
  grid->addLayout(buttons, 6, 0, 1, 4);

  // Enter on the To Year leads to Check, and a From Year after the To Year is refused as it is
  // entered.
  lists_->setNext(check_);
  lists_->setRangeChecked(true);
  connect(lists_, &CompanyYearLists::companyEntered, this, &ReadinessForm::chooseCompany);
  connect(check_, &QPushButton::clicked, this, &ReadinessForm::check);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(list_, &QTreeWidget::itemActivated, this, &ReadinessForm::activated);
  // A sentence longer than its column is read whole below the list.
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { detail_->setText(item ? item->text(3) : QString()); });
  fillProfiles();
}

// A database error is treated like an empty table, so the combo always ends with at least one
// entry and index 0 is valid.
void ReadinessForm::fillProfiles() {
  profile_->clear();
  std::vector<ck::CheckProfile> stored;
  try {
    stored = data::BankProfileTable(ctx_.db).all();
  } catch (const data::DbError&) {
    stored.clear();
  }
  // Nothing stored: the default thresholds, under the default's name.
  if (stored.empty()) stored.emplace_back();
  for (const ck::CheckProfile& p : stored) profile_->addItem(QString::fromStdString(p.name));
  profile_->setCurrentIndex(0);
}

// The old findings are emptied before the company is chosen, so a result for another company never
// stays on screen. When the box names no company, CompanyYearLists has already told the user and
// emptied the years.
void ReadinessForm::chooseCompany() {
  list_->clear();
  verdict_->clear();
  detail_->clear();
  findings_.clear();
  if (!lists_->chooseCompany()) return;
  QStringList years;
  try {
    // The years offered are those the opstat report offers for this company. A database error
    // leaves none, which empties both year lists.
    years = reports::yearList({ctx_.db, ctx_.home}, *reports::findReport(QStringLiteral("opstat")),
                              lists_->chosenCompany());
  } catch (const data::DbError&) {
    years.clear();
  }
  lists_->setYears(years);
  // With no years, both lists stay empty and the focus is not moved.
  if (years.isEmpty()) return;
  // The whole range is what goes to the bank; the user may narrow it.
  lists_->fromYear()->setCurrentIndex(0);
  // The full range is preselected: with five years offered, From takes the first entry and To
  // takes the fifth.
  lists_->toYear()->setCurrentIndex(lists_->toYear()->count() - 1);
  check_->setFocus();
}

void ReadinessForm::check() {
  const reports::JobRequest request = lists_->request();
  // The reversed-range test runs only when a company and a From Year are set. An incomplete
  // request goes on to runReadinessCheck, whose messages say what is missing. A reversed range has
  // the To Year chosen afresh and ends the check here.
  if (request.cmpno > 0 && !request.fromYear.isEmpty() && lists_->refuseReversedRange(lists_->toYear())) return;
  // The built-in defaults stand in the list while no profile is stored.
  bool stored = false;
  try {
    // A profile name is passed only when the table holds it. Otherwise nullopt asks for the
    // built-in defaults, as happens when the combo shows only the default entry.
    stored = profile_->count() > 0 && data::BankProfileTable(ctx_.db).find(profile_->currentText()).has_value();
  } catch (const data::DbError&) {
    stored = false;  // the check reads the profiles again and tells why it cannot
  }
  // A year that was never chosen is an empty string, and toInt turns it into 0.
  const reports::ReadinessResult result =
      reports::runReadinessCheck(ctx_.db, request.cmpno, request.fromYear.toInt(), request.toYear.toInt(),
                                 stored ? std::optional<QString>(profile_->currentText()) : std::nullopt);
  list_->clear();
  findings_.clear();
  verdict_->clear();
  // When the check does not run, each of its messages is shown, the focus goes back to the company
  // list, and the tree stays empty.
  if (!result.ran) {
    for (const reports::JobMessage& m : result.messages) ctx_.messages->ok(m.text, m.title, messageIcon(m.icon));
    lists_->company()->setFocus();
    return;
  }
  // Records which company these findings belong to, so openFinding opens that company even if the
  // box has been changed since.
  checkedCompany_ = request.cmpno;
  findings_ = result.findings;
  showFindings();
}

void ReadinessForm::showFindings() {
  // Picks one of three verdicts. Any failure means not ready; otherwise any warning means ready
  // with warnings; otherwise ready. For example, 2 failures and 3 warnings read "Not ready for the
  // bank: 2 failure(s) and 3 warning(s)."
  const int failures = ck::failureCount(findings_);
  const int warnings = ck::warningCount(findings_);
  verdict_->setText(
      failures > 0
          ? QStringLiteral("Not ready for the bank: %1 failure(s) and %2 warning(s).").arg(failures).arg(warnings)
      : warnings > 0 ? QStringLiteral("Ready for the bank, with %1 warning(s) to explain or mend.").arg(warnings)
                     : QStringLiteral("Ready for the bank: nothing a bank would question was found."));
  // Both groups are always made, even when empty, so top-level item 0 is Failures and item 1 is
  // Warnings. The selection at the end depends on that order.
  for (ck::Level level : {ck::Level::Failure, ck::Level::Warning}) {
    auto* group = new QTreeWidgetItem(list_);
    const int count = level == ck::Level::Failure ? failures : warnings;
    group->setText(
        0,
        (level == ck::Level::Failure ? QStringLiteral("Failures (%1)") : QStringLiteral("Warnings (%1)")).arg(count));
    group->setFirstColumnSpanned(true);
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    // findings_ is walked once per level, so each group keeps the findings' own order. Storing i
    // lets the row map back to findings_ whatever the grouping.
    for (std::size_t i = 0; i < findings_.size(); ++i) {
      const ck::Finding& f = findings_[i];
      if (f.level != level) continue;
      auto* item = new QTreeWidgetItem(group);
      item->setText(0, QString::fromStdString(core::yearLabel(f.year)));
      item->setText(1, text(ck::statementCaption(f.statement)));
      item->setText(2, text(f.line.table) + QLatin1Char('.') + text(f.line.column));
      item->setText(3, QString::fromStdString(f.sentence));
      item->setToolTip(3, QString::fromStdString(f.sentence));
      item->setData(0, kFindingRole, static_cast<int>(i));
    }
    group->setExpanded(true);
  }
  // Only the first three columns are fitted to their contents; the sentence column takes the rest.
  for (int c = 0; c < 3; ++c) list_->resizeColumnToContents(c);
  list_->setFocus();
  // Selects the first failure, or the first warning when there are no failures. With no findings
  // at all, nothing is selected.
  if (QTreeWidgetItem* first = list_->topLevelItem(failures > 0 ? 0 : 1); first && first->childCount() > 0)
    list_->setCurrentItem(first->child(0));
}

// Null items and group rows carry no index and are ignored.
void ReadinessForm::activated(QTreeWidgetItem* item) {
  const QVariant index = item ? item->data(0, kFindingRole) : QVariant();
  if (!index.isValid()) return;
  openFinding(findings_[static_cast<std::size_t>(index.toInt())]);
}

// Returns false when the table has no input screen or there is no host. It also returns false when
// the opened screen is not a FigureLocator or cannot choose the checked company, and by then the
// screen has already been opened.
bool ReadinessForm::openFinding(const ck::Finding& finding) {
  const QString screen = inputScreenOf(finding.line.table);
  if (screen.isEmpty() || !ctx_.host) return false;
  QWidget* w = ctx_.host->openScreen(screen);
  auto* locator = dynamic_cast<entry::FigureLocator*>(w);
  if (!locator || !locator->chooseCompanyFor(checkedCompany_)) return false;
  // The result is whether the locator could show the figure of that column in that year.
  return locator->showFigure(finding.line.column, finding.year);
}

}  // namespace fc::output
