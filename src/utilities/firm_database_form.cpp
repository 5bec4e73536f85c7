#include "utilities/firm_database_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include "data/database.h"
#include "data/db_error.h"
#include "data/firm_setting.h"
#include "entry/command_buttons.h"
#include "entry/messages.h"
#include "entry/save_on_close.h"

namespace fc::utilities {

namespace {

const QString kTitle = QStringLiteral("Firm database");
const QString kAlertTitle = QStringLiteral("Velmora's Alert..");

// Each field gets an object name so it can be found by that name.
QLineEdit* field(const QString& name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

}  // namespace

FirmDatabaseForm::FirmDatabaseForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("FIRM DATABASE"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("The PostgreSQL server the firm's companies are kept on. Remembered here, "
                                          "the program opens it at its next start; forgotten, it opens this desk's "
                                          "own database file."),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* form = new QFormLayout;
  host_ = field(QStringLiteral("TxtHost"), this);
  host_->setToolTip(QStringLiteral("The server's name or address, or the folder of its socket (/var/run/postgresql)."));
  port_ = field(QStringLiteral("TxtPort"), this);
  // Limits the port to 1 through 65535, the TCP port range.
  port_->setValidator(new QIntValidator(1, 65535, port_));
  port_->setMaximumWidth(80);
  database_ = field(QStringLiteral("TxtDatabase"), this);
  user_ = field(QStringLiteral("TxtUser"), this);
  sslMode_ = new QComboBox(this);
  sslMode_->setObjectName(QStringLiteral("CboSslMode"));
  sslMode_->addItems({QStringLiteral("prefer"), QStringLiteral("disable"), QStringLiteral("allow"),
                      QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")});
  password_ = field(QStringLiteral("TxtPassword"), this);
  password_->setEchoMode(QLineEdit::Password);
  password_->setToolTip(
      QStringLiteral("Used for the test only and never stored: the program takes the password "
                     "from the password file (~/.pgpass) or asks for it at the start."));
  form->addRow(QStringLiteral("&Server :"), host_);
  form->addRow(QStringLiteral("P&ort :"), port_);
  form->addRow(QStringLiteral("&Database :"), database_);
  form->addRow(QStringLiteral("&User :"), user_);
  form->addRow(QStringLiteral("&Encryption (sslmode) :"), sslMode_);
  form->addRow(QStringLiteral("Pass&word :"), password_);
  layout->addLayout(form);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("LblStatus"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(status_);
  test_ = entry::commandButton(QStringLiteral("&Test"), QStringLiteral("CmdTest"), this);
  remember_ = entry::commandButton(QStringLiteral("&Remember"), QStringLiteral("CmdRemember"), this);
  forget_ = entry::commandButton(QStringLiteral("&Forget"), QStringLiteral("CmdForget"), this);
  close_ = entry::commandButton(QStringLiteral("C&lose"), QStringLiteral("CmdClose"), this);
  layout->addLayout(entry::centredButtonRow({test_, remember_, forget_, close_}, 90));

  // The remembered setting is read once. The status shows the server, the refusal reason, or a
  // note that the desk's own file is used.
  const data::DatabaseChoice remembered = data::rememberedDatabase(ctx_.home);
  fill(remembered.server);
  setStatus(remembered.server              ? QStringLiteral("Remembered: %1").arg(remembered.server->shown())
            : remembered.refusal.isEmpty() ? QStringLiteral("None remembered: the program works on this desk's own "
                                                            "database file.")
                                           : remembered.refusal);
  // Password edits are not counted, since the password is never stored. textEdited, unlike
  // textChanged, is not emitted by setText, so fill() marks nothing.
  for (QLineEdit* e : {host_, port_, database_, user_})
    connect(e, &QLineEdit::textEdited, this, [this] { unsaved_ = true; });
  // activated fires only on a user's choice, not on the setCurrentIndex in fill().
  connect(sslMode_, &QComboBox::activated, this, [this] { unsaved_ = true; });
  connect(test_, &QPushButton::clicked, this, &FirmDatabaseForm::test);
  connect(remember_, &QPushButton::clicked, this, &FirmDatabaseForm::remember);
  connect(forget_, &QPushButton::clicked, this, &FirmDatabaseForm::forget);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  entry::closeOnEscape(this);
}

void FirmDatabaseForm::fill(const std::optional<data::ServerAddress>& a) {
  // With nothing remembered, the fields take a default ServerAddress, except that the host is
  // "localhost" and the user comes from the USER environment variable.
  const data::ServerAddress shown = a.value_or(data::ServerAddress{});
  host_->setText(a ? shown.host : QStringLiteral("localhost"));
  port_->setText(QString::number(shown.port));
  database_->setText(shown.database);
  user_->setText(a ? shown.user : qEnvironmentVariable("USER"));
  // An sslMode not in the list (findText gives -1) falls back to index 0, "prefer".
  sslMode_->setCurrentIndex(std::max(0, sslMode_->findText(shown.sslMode)));
  unsaved_ = false;
}

void FirmDatabaseForm::setStatus(const QString& text) {
  status_->setText(text);
}

std::optional<data::ServerAddress> FirmDatabaseForm::address() {
  QString host = host_->text().trimmed();
  // A socket folder is written percent-encoded, as libpq writes it.
  if (host.startsWith(QLatin1Char('/')))
    host = QString::fromLatin1(host.toUtf8().toPercentEncoding());
  else if (host.contains(QLatin1Char(':')))
    host = QStringLiteral("[%1]").arg(host);
  QString text = QStringLiteral("postgresql://%1@%2:%3/%4")
                     .arg(user_->text().trimmed(), host, port_->text().trimmed(), database_->text().trimmed());
  // "prefer" is libpq's default sslmode, so it is left out of the address.
  if (sslMode_->currentText() != QLatin1String("prefer")) text += QStringLiteral("?sslmode=") + sslMode_->currentText();
  const data::DatabaseChoice c = data::parseDatabaseAddress(text);
  if (!c.server) {
    // The refusal is shown here, and every caller simply stops on nullopt.
    ctx_.messages->ok(c.refusal, kAlertTitle, entry::MsgIcon::Exclamation);
    return std::nullopt;
  }
  return c.server;
}

void FirmDatabaseForm::test() {
  const std::optional<data::ServerAddress> a = address();
  if (!a) return;
  // Each test uses a fresh connection name built from a new UUID. The password is taken from the
  // box, even when it is empty.
  data::ConnectionSettings s = data::connectionSettings(
      a, {}, QStringLiteral("firm-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
  s.serverPassword = password_->text();
  try {
    const QString version = data::serverVersion(s);
    setStatus(QStringLiteral("Connected to %1: PostgreSQL %2.").arg(a->shown(), version));
    ctx_.messages->ok(QStringLiteral("Connected: the server runs PostgreSQL %1.").arg(version), kTitle,
                      entry::MsgIcon::Information);
  } catch (const data::PasswordNeeded& e) {
    setStatus(e.message());
    ctx_.messages->ok(e.message() + QStringLiteral(" Type it in the password box to test; the program asks for it "
                                                   "at the start unless the password file (~/.pgpass) holds it."),
                      kAlertTitle, entry::MsgIcon::Exclamation);
  } catch (const data::DbError& e) {
    setStatus(e.message());
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
  }
}

// Returns true only when the address was stored, which lets the close prompt use this as its save
// action.
bool FirmDatabaseForm::remember() {
  const std::optional<data::ServerAddress> a = address();
  if (!a) return false;
  try {
    // Only the address is stored; the password box is not passed.
    data::rememberDatabase(ctx_.home, *a);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return false;
  }
  unsaved_ = false;
  setStatus(QStringLiteral("Remembered: %1").arg(a->shown()));
  ctx_.messages->ok(QStringLiteral("The firm database %1 is remembered without any password. The program opens it "
                                   "at its next start, unless --database or FINCASTER_DATABASE names another.")
                        .arg(a->shown()),
                    kTitle, entry::MsgIcon::Information);
  return true;
}

void FirmDatabaseForm::forget() {
  try {
    data::forgetDatabase(ctx_.home);
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), kAlertTitle, entry::MsgIcon::Critical);
    return;
  }
  // Refilling with defaults also clears unsaved_, since fill() resets it.
  fill(std::nullopt);
  setStatus(QStringLiteral("None remembered: the program works on this desk's own database file."));
  ctx_.messages->ok(QStringLiteral("The firm database is forgotten. The program opens this desk's own database file "
                                   "at its next start."),
                    kTitle, entry::MsgIcon::Information);
}

void FirmDatabaseForm::closeEvent(QCloseEvent* event) {
  // The form stays open only when there are unsaved edits and closeAfterAskingToSave returns
  // false; with no edits, it closes without asking.
  if (unsaved_ && !entry::closeAfterAskingToSave(ctx_, close_, [this] { return remember(); })) {
    event->ignore();
    return;
  }
  unsaved_ = false;
  // The typed password is dropped on every accepted close.
  password_->clear();
  QWidget::closeEvent(event);
}

}  // namespace fc::utilities
