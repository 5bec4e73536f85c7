/*
 * The frame shared by the company-list input screens. The constructor puts the company panel on
 * top and a hidden data part under it that holds the company's name label. A subclass adds its
 * lists through lists(), then the Save / Close row through addSaveAndClose. Picking a company runs
 * chooseCompany, which takes the number from the panel, hands the panel over to the data part and
 * calls the subclass's showCompany. closeEvent calls the subclass's Save through the save question
 * while unsaved_ is set.
 */
#include "input/company_lists_screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "entry/command_buttons.h"
#include "entry/company_panel.h"
#include "entry/messages.h"
#include "entry/save_on_close.h"

namespace fc::input {

CompanyListsScreen::CompanyListsScreen(entry::AppContext& ctx, const QString& name, const QString& title,
                                       const QString& alertTitle, QWidget* parent)
    : QWidget(parent), ctx_(ctx), alertTitle_(alertTitle) {
  setObjectName(name);
  setWindowTitle(title);
  auto* outer = new QVBoxLayout(this);
  panel_ = new entry::CompanyPanel({}, this);
  outer->addWidget(panel_, 0, Qt::AlignTop);
  data_ = new QWidget(this);
  lists_ = new QVBoxLayout(data_);
  cname_ = new QLabel(data_);
  cname_->setObjectName(QStringLiteral("LblCmpName"));
  QFont bold = cname_->font();
  bold.setBold(true);
  cname_->setFont(bold);
  lists_->addWidget(cname_);
  outer->addWidget(data_, 1);
  data_->setVisible(false);
  // The panel is filled with this screen's control name, so that the company master can reopen
  // this same screen.
  panel_->fillFor(ctx_, this, name);
  connect(panel_, &entry::CompanyPanel::chosen, this, &CompanyListsScreen::chooseCompany);
  entry::closeOnEscape(this);
}

void CompanyListsScreen::addSaveAndClose() {
  auto* save = entry::commandButton(QStringLiteral("&Save"), QStringLiteral("CmdSave"), data_);
  close_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), data_);
  // The row is laid after whatever the subclass has put into the lists, so it must be called once
  // the lists are built.
  lists_->addLayout(entry::centredButtonRow({save, close_}, 90));
  // The click ignores Save's result, because Save shows its own message when it writes nothing.
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void CompanyListsScreen::chooseCompany() {
  const int cmpno = panel_->takeChosen(ctx_.state);
  // Zero means no company could be taken from the panel.
  if (cmpno == 0) {
    ctx_.messages->ok(QStringLiteral("No Record Found ..."), alertTitle_, entry::MsgIcon::Exclamation);
    return;
  }
  panel_->handOverTo(data_);
  showCompany(cmpno);
}

void CompanyListsScreen::closeEvent(QCloseEvent* e) {
  // cmpno_ stays zero until a subclass's showCompany sets it, so a screen whose company was never
  // loaded closes without the question.
  if (unsaved_ && cmpno_ != 0 && !entry::closeAfterAskingToSave(ctx_, close_, [this] { return Save(); })) {
    e->ignore();
    return;
  }
  // The close goes ahead here, so the flag is cleared before the close is passed on.
  unsaved_ = false;
  QWidget::closeEvent(e);
}

}  // namespace fc::input
