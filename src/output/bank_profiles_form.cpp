/*
 * Edits the stored bank profiles used by the check. A name combo lists the profiles, one field per
 * profile setting shows the chosen profile's figures to two decimals, and the buttons save, delete
 * or close. Every change goes through fillNames, which reads the profiles again, selects one by
 * name and calls showProfile to refill the fields. Database errors show as critical messages and
 * leave the form in use.
 */
#include "output/bank_profiles_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "data/bank_profile_table.h"
#include "data/db_error.h"
#include "entry/messages.h"

namespace fc::output {

namespace {

namespace ck = core::checks;

// The title of every message box of this form.
const QString kAlertTitle = QStringLiteral("Velmora's Alert...");

QString text(std::string_view s) {
  // Built from the view's pointer and size, so a string_view without a terminating null still
  // converts whole.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

BankProfilesForm::BankProfilesForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("BANK PROFILES"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = new QComboBox(this);
  name_->setObjectName(QStringLiteral("CmbProfile"));
  name_->setEditable(true);
  // A typed name is not added to the list; only Save stores it.
  name_->setInsertPolicy(QComboBox::NoInsert);
  name_->setToolTip(QStringLiteral("Type a new name and save to add a profile."));
  form->addRow(QStringLiteral("&Profile :"), name_);
  isDefault_ = new QCheckBox(QStringLiteral("Default pro&file of the check"), this);
  isDefault_->setObjectName(QStringLiteral("ChkDefault"));
  form->addRow(QString(), isDefault_);
  // One field per entry of profileSettings, in the same order, so fields_[i] goes with
  // profileSettings()[i].
  for (std::size_t i = 0; i < ck::profileSettings().size(); ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("TxtSetting_%1").arg(i));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    form->addRow(text(ck::profileSettings()[i].caption) + QStringLiteral(" :"), e);
    fields_.push_back(e);
  }
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  save_ = new QPushButton(QStringLiteral("&Save"), this);
  save_->setObjectName(QStringLiteral("CmdSave"));
  delete_ = new QPushButton(QStringLiteral("&Delete"), this);
  delete_->setObjectName(QStringLiteral("CmdDelete"));
  close_ = new QPushButton(QStringLiteral("C&lose"), this);
  close_->setObjectName(QStringLiteral("CmdClose"));
  buttons->addStretch();
  for (QPushButton* b : {save_, delete_, close_}) {
    b->setAutoDefault(true);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  connect(name_, &QComboBox::activated, this, &BankProfilesForm::showProfile);
  connect(save_, &QPushButton::clicked, this, &BankProfilesForm::save);
  connect(delete_, &QPushButton::clicked, this, &BankProfilesForm::remove);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  fillNames({});
}

void BankProfilesForm::fillNames(const QString& select) {
  name_->clear();
  std::vector<ck::CheckProfile> stored;
  try {
    stored = data::BankProfileTable(ctx_.db).all();
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
  // With none stored, the built-in defaults show under the default's name until saved.
  if (stored.empty()) stored.emplace_back();
  for (const ck::CheckProfile& p : stored) name_->addItem(QString::fromStdString(p.name));
  // The name is matched ignoring case. A name not found gives -1, and max then selects the first
  // profile.
  const int at = select.isEmpty() ? 0 : name_->findText(select, Qt::MatchFixedString);
  name_->setCurrentIndex(std::max(at, 0));
  showProfile();
}

// A name not stored, such as one just typed, shows the default-constructed profile's values. The
// check box is ticked when the table's default profile has this name, ignoring case.
void BankProfilesForm::showProfile() {
  const QString name = name_->currentText().trimmed();
  std::optional<ck::CheckProfile> stored;
  bool isDefault = false;
  try {
    const data::BankProfileTable table(ctx_.db);
    stored = table.find(name);
    isDefault = QString::fromStdString(table.defaultProfile().name).compare(name, Qt::CaseInsensitive) == 0;
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
  const ck::CheckProfile shown = stored.value_or(ck::CheckProfile{});
  for (std::size_t i = 0; i < fields_.size(); ++i)
    fields_[i]->setText(QString::number(shown.value(ck::profileSettings()[i].key), 'f', 2));
  isDefault_->setChecked(isDefault);
}

bool BankProfilesForm::save() {
  ck::CheckProfile p;
  p.name = name_->currentText().trimmed().toStdString();
  if (p.name.empty()) {
    ctx_.messages->ok(QStringLiteral("Please type a name for the bank profile."), kAlertTitle,
                      entry::MsgIcon::Exclamation);
    name_->setFocus();
    return false;
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    bool ok = false;
    const double v = fields_[i]->text().trimmed().toDouble(&ok);
    // Text that is not a number, is infinite or NaN, or is negative is refused. For example, "-1"
    // and "abc" fail while "0" passes.
    if (!ok || !std::isfinite(v) || v < 0) {
      // Nothing is written: the other figures stay as typed for the user to mend this one.
      ctx_.messages->ok(
          QStringLiteral("\"%1\" needs a number of 0 or more.").arg(text(ck::profileSettings()[i].caption)),
          kAlertTitle, entry::MsgIcon::Exclamation);
      fields_[i]->setFocus();
      fields_[i]->selectAll();
      return false;
    }
    p.values[std::string(ck::profileSettings()[i].key)] = v;
  }
  try {
    data::BankProfileTable(ctx_.db).save(p, isDefault_->isChecked());
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return false;
  }
  // Reloading selects the saved name, so a new profile appears in the list and is shown.
  fillNames(QString::fromStdString(p.name));
  return true;
}

void BankProfilesForm::remove() {
  const QString name = name_->currentText().trimmed();
  // Answering No deletes nothing. After a delete, the list is read again and its first profile is
  // shown.
  if (!ctx_.messages->yes(QStringLiteral("Delete the bank profile \"%1\"?").arg(name), kAlertTitle)) return;
  try {
    data::BankProfileTable(ctx_.db).remove(name);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  fillNames({});
}

}  // namespace fc::output
