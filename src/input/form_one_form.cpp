#include "input/form_one_form.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/numbers.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "data/form_one_table.h"
#include "entry/command_buttons.h"
#include "entry/messages.h"
#include "entry/save_conflict.h"
#include "input/screen_reads.h"

namespace fc::input {

namespace {

const QString kTitle = QStringLiteral("Form I");

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// Zero shows as an empty cell, so an unused amount is left blank; any other value goes through
// numberToText.
QString amountText(double v) {
  return v == 0 ? QString() : QString::fromStdString(core::numberToText(v));
}

// Column 0 takes the spare width; the other columns keep widths taken from their headings.
QTableWidget* table(const QStringList& headings, const QString& name, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(headings);
  // Sized to the headings once, not measured again on every change.
  for (int c = 1; c < t->columnCount(); ++c) t->resizeColumnToContents(c);
  t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  return t;
}

}  // namespace

FormIForm::FormIForm(entry::AppContext& ctx, QWidget* parent)
    : CompanyListsScreen(ctx, QStringLiteral("FrmFormI"),
                         QStringLiteral("Input : Form I - Existing and Proposed Limits"), kTitle, parent) {
  QVBoxLayout* v = lists();

  facilities_ =
      table({QStringLiteral("Bank"), QStringLiteral("Facility"), QStringLiteral("Fund / non-fund"),
             QStringLiteral("Existing limit"), QStringLiteral("Highest use"), QStringLiteral("Lowest use"),
             QStringLiteral("Outstanding"), QStringLiteral("As on (dd/mm/yyyy)"), QStringLiteral("Proposed limit")},
            QStringLiteral("GrdFacilities"), data_);
  // The boxes of a line show their longest choice whole, not the heading's width.
  QComboBox kinds;
  for (const std::string& k : core::formIKinds()) kinds.addItem(q(k));
  QComboBox bases;
  bases.addItems({QStringLiteral("Fund based"), QStringLiteral("Non-fund based")});
  for (const auto& [column, box] : {std::pair{int{Kind}, &kinds}, std::pair{int{Basis}, &bases}})
    facilities_->setColumnWidth(column, std::max(facilities_->columnWidth(column), box->sizeHint().width()));
  v->addWidget(facilities_, 3);
  auto* addF = entry::commandButton(QStringLiteral("&Add Facility"), QStringLiteral("CmdAddFacility"), data_);
  auto* removeF = entry::commandButton(QStringLiteral("&Remove Facility"), QStringLiteral("CmdRemoveFacility"), data_);
  v->addLayout(entry::leftButtonRow({addF, removeF}));

  v->addWidget(new QLabel(QStringLiteral("Associate concerns and their dealings with the company"), data_));
  associates_ = table({QStringLiteral("Concern"), QStringLiteral("Dealings")}, QStringLiteral("GrdAssociates"), data_);
  associates_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  v->addWidget(associates_, 2);
  auto* addA = entry::commandButton(QStringLiteral("Add Co&ncern"), QStringLiteral("CmdAddConcern"), data_);
  auto* removeA = entry::commandButton(QStringLiteral("Remo&ve Concern"), QStringLiteral("CmdRemoveConcern"), data_);
  v->addLayout(entry::leftButtonRow({addA, removeA}));

  addSaveAndClose();
  setMinimumSize(1000, 600);

  // A new facility starts with the first kind and opens its Bank cell for typing. addFacility
  // marks the screen unsaved because loading_ is false here.
  connect(addF, &QPushButton::clicked, this, [this] {
    core::FormIFacility f;
    f.kind = core::formIKinds().front();
    addFacility(f);
    facilities_->setCurrentCell(facilities_->rowCount() - 1, Bank);
    facilities_->editItem(facilities_->item(facilities_->rowCount() - 1, Bank));
  });
  connect(addA, &QPushButton::clicked, this, [this] {
    addAssociate({});
    associates_->setCurrentCell(associates_->rowCount() - 1, 0);
    associates_->editItem(associates_->item(associates_->rowCount() - 1, 0));
  });
  for (const std::pair<QPushButton*, QTableWidget*>& remove :
       {std::pair{removeF, facilities_}, std::pair{removeA, associates_}}) {
    QTableWidget* grid = remove.second;
    connect(remove.first, &QPushButton::clicked, this, [this, grid] {
      // Without a current row, the button does nothing.
      if (grid->currentRow() < 0) return;
      grid->removeRow(grid->currentRow());
      unsaved_ = true;
    });
  }
  for (QTableWidget* grid : {facilities_, associates_})
    connect(grid, &QTableWidget::itemChanged, this, [this] {
      if (!loading_) unsaved_ = true;
    });
}

void FormIForm::showCompany(int cmpno) {
  const std::optional<data::Company> c = findCompany(ctx_, cmpno, kTitle);
  // A company that is gone or could not be read leaves the screen as it was; findCompany has
  // already told the user.
  if (!c) return;
  cmpno_ = cmpno;
  cname_->setText(QStringLiteral("%1   (amounts in %2)").arg(c->cmpname.trimmed(), data::amountUnitWord(c->amtin)));
  data_->setVisible(true);
  loading_ = true;
  facilities_->setRowCount(0);
  associates_->setRowCount(0);
  try {
    // The versions of both tables go into one guard, so a change to either one is noticed on save.
    guard_.versions = data::readVersions(ctx_.db, QStringLiteral("FORMI"), cmpno);
    guard_.versions.add(data::readVersions(ctx_.db, QStringLiteral("FORMIASSOC"), cmpno));
    const core::FormI form = data::FormITable(ctx_.db).read(cmpno);
    for (const core::FormIFacility& f : form.facilities) addFacility(f);
    for (const core::FormIAssociate& a : form.associates) addAssociate(a);
  } catch (const data::DbError& e) {
    // After a read error, the tables keep whatever lines were placed before it, and the screen
    // still counts as saved.
    ctx_.messages->ok(e.message(), kTitle, entry::MsgIcon::Critical);
  }
  loading_ = false;
  unsaved_ = false;
}

void FormIForm::addFacility(const core::FormIFacility& f) {
  // loading_ is saved and put back, so a call made during showCompany does not end the load early.
  const bool wasLoading = loading_;
  loading_ = true;
  const int r = facilities_->rowCount();
  facilities_->insertRow(r);
  // The two empty texts hold the places of the Kind and Basis columns, which get boxes instead of
  // items.
  const QString texts[] = {q(f.bank),
                           QString(),
                           QString(),
                           amountText(f.existing),
                           amountText(f.highest),
                           amountText(f.lowest),
                           amountText(f.outstanding),
                           q(f.asOn),
                           amountText(f.proposed)};
  for (int c = 0; c < Columns; ++c)
    if (c != Kind && c != Basis) facilities_->setItem(r, c, new QTableWidgetItem(texts[c]));
  auto* kind = new QComboBox(facilities_);
  // The kind box is editable, so a kind not in formIKinds can still be typed.
  kind->setEditable(true);
  for (const std::string& k : core::formIKinds()) kind->addItem(q(k));
  kind->setCurrentText(q(f.kind));
  auto* basis = new QComboBox(facilities_);
  basis->addItems({QStringLiteral("Fund based"), QStringLiteral("Non-fund based")});
  basis->setCurrentIndex(f.fundBased ? 0 : 1);
  facilities_->setCellWidget(r, Kind, kind);
  facilities_->setCellWidget(r, Basis, basis);
  // Connected only after the current values are set, so filling the boxes does not mark the screen
  // unsaved.
  connect(kind, &QComboBox::currentTextChanged, this, [this] { unsaved_ = true; });
  connect(basis, &QComboBox::currentIndexChanged, this, [this] { unsaved_ = true; });
  loading_ = wasLoading;
  if (!loading_) unsaved_ = true;
}

void FormIForm::addAssociate(const core::FormIAssociate& a) {
  const bool wasLoading = loading_;
  loading_ = true;
  const int r = associates_->rowCount();
  associates_->insertRow(r);
  associates_->setItem(r, 0, new QTableWidgetItem(q(a.concern)));
  associates_->setItem(r, 1, new QTableWidgetItem(q(a.dealings)));
  loading_ = wasLoading;
  if (!loading_) unsaved_ = true;
}

std::optional<core::FormI> FormIForm::typedForm() {
  core::FormI form;
  for (int r = 0; r < facilities_->rowCount(); ++r) {
    auto text = [&](int c) {
      return facilities_->item(r, c) ? facilities_->item(r, c)->text().toStdString() : std::string();
    };
    auto* kind = qobject_cast<QComboBox*>(facilities_->cellWidget(r, Kind));
    auto* basis = qobject_cast<QComboBox*>(facilities_->cellWidget(r, Basis));
    const core::FormIFacilityTexts t{text(Bank),
                                     kind ? kind->currentText().toStdString() : std::string(),
                                     !basis || basis->currentIndex() == 0,
                                     text(Existing),
                                     text(Highest),
                                     text(Lowest),
                                     text(Outstanding),
                                     text(AsOn),
                                     text(Proposed)};
    auto f = core::facilityFromTexts(t);
    // facilityFromTexts gives either a facility or a text naming the problem. The first refused
    // line is selected and named by its 1-based number: the third line reads Facility 3.
    if (const auto* problem = std::get_if<std::string>(&f)) {
      facilities_->setCurrentCell(r, Bank);
      ctx_.messages->ok(QStringLiteral("Facility %1: %2").arg(r + 1).arg(q(*problem)), kTitle,
                        entry::MsgIcon::Information);
      return std::nullopt;
    }
    form.facilities.push_back(std::get<core::FormIFacility>(f));
  }
  for (int r = 0; r < associates_->rowCount(); ++r) {
    auto text = [&](int c) {
      return associates_->item(r, c) ? associates_->item(r, c)->text().trimmed().toStdString() : std::string();
    };
    // Lines left wholly blank are dropped; dealings without a concern name are refused.
    if (text(0).empty() && text(1).empty()) continue;
    if (text(0).empty()) {
      associates_->setCurrentCell(r, 0);
      ctx_.messages->ok(QStringLiteral("Associate concern %1: enter its name.").arg(r + 1), kTitle,
                        entry::MsgIcon::Information);
      return std::nullopt;
    }
    form.associates.push_back({text(0), text(1)});
  }
  return form;
}

bool FormIForm::Save() {
  // With no company loaded there is nothing to write, and true lets a close go ahead.
  if (cmpno_ == 0) return true;
  const std::optional<core::FormI> form = typedForm();
  if (!form) return false;
  try {
    const entry::SaveOutcome outcome = entry::saveAskingOnConflict(
        ctx_, kTitle, guard_, [&] { data::FormITable(ctx_.db).write(cmpno_, *form, &guard_); },
        [this] { showCompany(cmpno_); });
    if (outcome != entry::SaveOutcome::Saved) return false;
  } catch (const data::DbError& e) {
    ctx_.messages->figuresNotSaved(e.message(), kTitle);
    return false;
  }
  // Loading again refreshes guard_ with the new versions and clears unsaved_.
  showCompany(cmpno_);
  return true;
}

QWidget* createFormI(entry::AppContext& ctx) {
  return new FormIForm(ctx);
}

}  // namespace fc::input
