#include "output/company_year_lists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/numbers.h"
#include "core/year_columns.h"
#include "data/company_table.h"
#include "data/db_error.h"
#include "entry/list_picker.h"
#include "entry/messages.h"

namespace fc::output {

namespace {
const QString kAlertTitle = QStringLiteral("Velmora's Alert...");
const QString kCompanyAlertTitle = QStringLiteral("Velmora's Alert ..");

// A stored year as a number, whatever way the database hands it over ("2007", "2007.0").
int yearNumber(const QString& stored) {
  return static_cast<int>(core::textToNumber(stored.trimmed().toStdString()));
}
}  // namespace

CompanyYearLists::CompanyYearLists(entry::AppContext& ctx, QWidget* form) : QObject(form), ctx_(ctx) {
  company_ = new QComboBox(form);
  company_->setObjectName(QStringLiteral("CmbCName"));
  company_->setEditable(true);
  company_->setInsertPolicy(QComboBox::NoInsert);
  company_->setMinimumWidth(320);
  fromYear_ = new QComboBox(form);
  fromYear_->setObjectName(QStringLiteral("CmbFYear"));
  toYear_ = new QComboBox(form);
  toYear_->setObjectName(QStringLiteral("CmbTYear"));

  company_->installEventFilter(this);
  company_->lineEdit()->installEventFilter(this);
  fromYear_->installEventFilter(this);
  toYear_->installEventFilter(this);
  // A company taken from the open list (a click or Enter) is chosen as Enter in
  // the box chooses it; a year taken by Enter or Tab moves on, a clicked one stays.
  connect(new entry::ListPicker(company_), &entry::ListPicker::picked, this, [this] { Q_EMIT companyEntered(); });
  for (QComboBox* years : {fromYear_, toYear_})
    connect(new entry::ListPicker(years), &entry::ListPicker::picked, this,
            [this, years](int, entry::ListPicker::Way way) {
              if (way != entry::ListPicker::Way::Click) yearEntered(years);
            });
  loadCompanies();
}

reports::JobRequest CompanyYearLists::request() const {
  reports::JobRequest request;
  request.cmpno = company_->currentText().trimmed().isEmpty() ? 0 : cmpno_;
  request.fromYear = chosenYear(fromYear_);
  request.toYear = chosenYear(toYear_);
  return request;
}

QString CompanyYearLists::chosenYear(const QComboBox* years) {
  return years->currentIndex() < 0 ? QString() : years->currentData().toString();
}

// A master that cannot be read leaves the list empty.
void CompanyYearLists::loadCompanies() {
  company_->clear();
  std::vector<data::CompanyName> companies;
  try {
    companies = data::CompanyTable(ctx_.db).names();
  } catch (const data::DbError&) {
    return;
  }
  for (const data::CompanyName& c : companies) company_->addItem(c.cmpname, c.cmpno);
  company_->setCurrentIndex(-1);
}

bool CompanyYearLists::chooseCompany() {
  if (company_->count() == 0) return false;
  // The company must come from the list: a typed name that matches no entry
  // is no company at all.
  const int index = company_->findText(company_->currentText(), Qt::MatchFixedString);
  std::optional<data::Company> company;
  try {
    if (index >= 0) company = data::CompanyTable(ctx_.db).find(company_->itemData(index).toInt());
  } catch (const data::DbError&) {
    company.reset();
  }
  if (!company) {
    ctx_.messages->ok(QLatin1String(reports::kNoCompanyMessage), kCompanyAlertTitle, entry::MsgIcon::None);
    fromYear_->clear();
    toYear_->clear();
    return false;
  }
  company_->setCurrentIndex(index);
  cmpno_ = company->cmpno;
  if (ctx_.state) {
    ctx_.state->currentCompany = company->cmpno;
    ctx_.state->currentCompanyName = company->cmpname;
  }
  return true;
}

void CompanyYearLists::setYears(const QStringList& years) {
  for (QComboBox* list : {fromYear_, toYear_}) {
    list->clear();
    // Shown as the statements print the year; the stored year rides along.
    for (const QString& year : years) list->addItem(QString::fromStdString(core::yearLabel(yearNumber(year))), year);
    list->setCurrentIndex(-1);
  }
}

void CompanyYearLists::enterYearList(QComboBox* years) {
  years->setFocus(Qt::TabFocusReason);
  dropDown(years);
}

void CompanyYearLists::dropDown(QComboBox* years) {
  // Once the key or click that brought the focus here is done with, and only
  // while the focus is still here.
  QTimer::singleShot(0, years, [years] {
    if (years->hasFocus() && years->isVisible() && years->count() > 0 && !years->view()->isVisible()) {
      years->showPopup();
      // With no year chosen yet the first is highlighted, for Enter to take.
      if (years->currentIndex() < 0) years->view()->setCurrentIndex(years->model()->index(0, years->modelColumn()));
    }
  });
}

bool CompanyYearLists::refuseReversedRange(QComboBox* entered) {
  if (fromYear_->currentIndex() < 0 || toYear_->currentIndex() < 0 ||
      yearNumber(chosenYear(toYear_)) >= yearNumber(chosenYear(fromYear_)))
    return false;
  ctx_.messages->ok(QStringLiteral("From Year must not be greater than To Year"), kAlertTitle,
                    entry::MsgIcon::Exclamation);
  entered->setCurrentIndex(-1);
  return true;
}

void CompanyYearLists::yearEntered(QComboBox* years) {
  if (rangeChecked_ && refuseReversedRange(years)) return;
  if (years == fromYear_)
    enterYearList(toYear_);
  else if (next_)
    next_->setFocus(Qt::TabFocusReason);
}

bool CompanyYearLists::eventFilter(QObject* watched, QEvent* event) {
  const bool onCompany = watched == company_ || watched == company_->lineEdit();
  if (onCompany && event->type() == QEvent::MouseButtonDblClick) {
    Q_EMIT companyEntered();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (onCompany && enter) {
      Q_EMIT companyEntered();
      return true;
    }
    if (watched == fromYear_ || watched == toYear_) {
      if (enter) {
        yearEntered(static_cast<QComboBox*>(watched));
        return true;
      }
      // The years come from the lists only: typed characters are dropped.
      if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
  }
  if (event->type() == QEvent::FocusIn && (watched == fromYear_ || watched == toYear_)) {
    // The list drops down when the user moves into it with the keyboard, as F4
    // would open it; never on the focus a closing list, a message box or
    // another window gives back, or the list could not be left.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) dropDown(static_cast<QComboBox*>(watched));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fc::output
