/*
 * The application's main window: an MDI area that holds the screens, with a menu bar built from
 * the static menu tree. Each leaf menu item runs either a registered command or a registered
 * screen factory, and it is enabled only while one of them exists; registerScreen and
 * registerCommand refresh this, so they may be called after construction. runMenu checks the
 * entry's guard flags against the open screens, sets the shared AppState fields around opening,
 * and tracks each screen as a QPointer in screens_. An application-wide event filter sends Alt+key
 * presses to a screen's buttons before the menu bar sees them. Closing the window closes every
 * screen first and then closes the database connection once.
 */
#include "app/main_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>

#include "app/menu_tree.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/db_error.h"
#include "data/sample_company.h"
#include "entry/messages.h"
#include "reports/engine/fill_screen.h"

namespace fc::app {

namespace {

// Maps a screen's object name to the form title used in the "please close" alert; any other name
// gives an empty string, so the alert then names no form.
QString guardTitle(const QString& screen) {
  static const QHash<QString, QString> titles = {
      {QStringLiteral("FrmOpStat"), QStringLiteral("Operating Statement")},
      {QStringLiteral("FrmLiabilities"), QStringLiteral("Liabilities")},
      {QStringLiteral("FrmAssets"), QStringLiteral("Assets")},
      {QStringLiteral("FrmNormsPeak"), QStringLiteral("Norms & Peak Level Requirements")},
      {QStringLiteral("FrmExtraInfo"), QStringLiteral("Extra Information")},
      {QStringLiteral("FrmFirstInfo"), QStringLiteral("Company Master")},
      {QStringLiteral("FrmFreshProp"), QStringLiteral("Reset Options")},
      {QStringLiteral("BACKUP_RESTORE"), QStringLiteral("Backup & Restore")},
  };
  return titles.value(screen);
}

}  // namespace

MainForm::MainForm(entry::AppContext ctx, QWidget* parent) : QMainWindow(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Velmora's Fincaster With CMA - 2007"));
  // Screens built from ctx_ get this window as their host, so their openScreen and calcMode calls
  // come back here.
  ctx_.host = this;
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("mdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  buildMenus();
  resize(1024, 720);
  // Access keys of the screens win over the menu bar's (see eventFilter).
  qApp->installEventFilter(this);
}

MainForm::~MainForm() = default;

void MainForm::showFillingTheScreen() {
  reports::showFillingTheScreen(this);
}

void MainForm::buildMenus() {
  QHash<QString, QMenu*> menus;
  // Parents are looked up by name among the menus made so far, so the tree must list a submenu
  // before its children.
  for (const MenuEntry& e : menuTree()) {
    const QString name = QLatin1String(e.name);
    const QString caption = QString::fromUtf8(e.caption);
    QAction* action = nullptr;
    if (e.submenu) {
      QMenu* m = e.parent ? menus.value(QLatin1String(e.parent))->addMenu(caption) : menuBar()->addMenu(caption);
      m->setObjectName(name);
      menus.insert(name, m);
      action = m->menuAction();
    } else {
      action = e.parent ? menus.value(QLatin1String(e.parent))->addAction(caption) : menuBar()->addAction(caption);
      // Every leaf item goes through runMenu by name; submenu actions get no handler of their own.
      connect(action, &QAction::triggered, this, [this, name] { runMenu(name); });
    }
    action->setObjectName(name);
    action->setVisible(!e.hidden);
    actions_.insert(name, action);
  }
  // Check marks rather than an exclusive group's radio dots; selectCalcMode keeps one marked.
  for (const MenuEntry& e : menuTree()) {
    if (e.calcMode == CalcModeItem::None) continue;
    QAction* action = actions_.value(QLatin1String(e.name));
    action->setCheckable(true);
    action->setChecked(e.calcMode == CalcModeItem::Amount);
    // Registering the calc-mode items as commands means runMenu runs them before any screen
    // lookup, and refreshEnabled enables them.
    registerCommand(QLatin1String(e.name), [this, action] { selectCalcMode(action); });
  }
  registerCommand(QStringLiteral("mnuexit"), [this] { close(); });
  registerCommand(QStringLiteral("mnuabout"), [this] {
    QMessageBox::about(this, QStringLiteral("About Fincaster"),
                       QStringLiteral("<b>Velmora's Fincaster With CMA</b><p>Prepares the credit monitoring "
                                      "arrangement statements that banks ask for with a working-capital "
                                      "proposal.</p>"));
  });
  // Enables the commands registered so far; each screen registered later triggers another refresh.
  refreshEnabled();
}

void MainForm::offerSampleCompany() {
  try {
    // The sample is offered only when the company table is empty; a DbError from any step ends in
    // the critical alert below.
    if (!data::CompanyTable(ctx_.db).all().empty()) return;
    if (!ctx_.messages->yes(QStringLiteral("There is no company yet. Add a sample company, a spinning mill with its "
                                           "statements filled in, to see every print with real figures?"),
                            QStringLiteral("VELMORA's Confirmation")))
      return;
    const int cmpno = data::addSampleCompany(ctx_.db);
    // The new company becomes current only when it can be read back and a shared state exists.
    if (const std::optional<data::Company> c = data::CompanyTable(ctx_.db).find(cmpno); c && ctx_.state) {
      ctx_.state->currentCompany = c->cmpno;
      ctx_.state->currentCompanyName = c->cmpname;
    }
  } catch (const data::DbError& e) {
    ctx_.messages->ok(e.message(), QStringLiteral("Velmora's Alert.."), entry::MsgIcon::Critical);
  }
}

void MainForm::refreshEnabled() {
  for (const MenuEntry& e : menuTree()) {
    if (e.submenu) continue;
    const QString name = QLatin1String(e.name);
    // An item with neither a command nor a factory for its screen is greyed out.
    const bool enabled = commands_.contains(name) || (e.screen && factories_.contains(QLatin1String(e.screen)));
    actions_.value(name)->setEnabled(enabled);
  }
}

void MainForm::registerScreen(const QString& name, ScreenFactory factory, bool topLevel) {
  factories_.insert(name, factory);
  topLevel_.insert(name, topLevel);
  refreshEnabled();
}

void MainForm::registerCommand(const QString& menuName, std::function<void()> command) {
  commands_.insert(menuName, command);
  refreshEnabled();
}

QAction* MainForm::menuAction(const QString& name) const {
  return actions_.value(name);
}

QList<std::pair<QString, bool>> MainForm::registeredScreens() const {
  QStringList names = factories_.keys();
  names.sort();
  QList<std::pair<QString, bool>> out;
  for (const QString& n : names) out.append(std::make_pair(n, topLevel_.value(n)));
  return out;
}

QList<QWidget*> MainForm::openScreens() const {
  QList<QWidget*> out;
  // A closed screen is deleted a moment later; it no longer counts as open.
  for (const auto& p : screens_)
    if (p && !p->isHidden()) out << p.data();
  return out;
}

QWidget* MainForm::activeScreen() const {
  if (QMdiSubWindow* sub = mdi_->currentSubWindow()) return sub->widget();
  // A screen of its own window (the help viewer) counts when it is the only one.
  for (const auto& p : screens_)
    if (p && p->isWindow() && p->isActiveWindow()) return p.data();
  return nullptr;
}

bool MainForm::Check4OpenForms() {
  // The count is 1 plus the open screens, so the check passes only when no screen is open. A true
  // return means the alert was shown and the caller must not open anything.
  if (1 + openScreens().size() <= 1) return false;
  QWidget* active = activeScreen();
  // Names the active screen, which may differ from the one that triggered the guard.
  const QString title = active ? guardTitle(active->objectName()) : QString();
  ctx_.messages->ok(QStringLiteral("Please Close ") + title + QStringLiteral(" Form and Then Try Again.."),
                    QStringLiteral("Velmora's Alert.."), entry::MsgIcon::Critical);
  return true;
}

QWidget* MainForm::openScreen(const QString& name) {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  // A factory may return null; nothing is then tracked or shown.
  QWidget* w = (*it)(ctx_);
  if (!w) return nullptr;
  w->setObjectName(name);
  // Deleted on close; its QPointer in screens_ then turns null, and openScreens and
  // closeAllScreens skip it.
  w->setAttribute(Qt::WA_DeleteOnClose);
  screens_ << QPointer<QWidget>(w);
  if (topLevel_.value(name)) {
    // A top-level screen becomes a window of its own, with no MDI frame.
    w->setParent(nullptr, Qt::Window);
    w->show();
  } else {
    QMdiSubWindow* sub = mdi_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(name + QStringLiteral("_window"));
    w->show();
    sub->show();
    // A screen larger than the room left by the menus opens no larger than
    // that room, at its top left; what it cannot shrink to scrolls.
    const QSize room = mdi_->viewport()->size();
    // Example: with a room of 800x600 and a frame of 1000x500 at (100,50), x = max(0, min(100,
    // -200)) = 0, y = max(0, min(50, 100)) = 50, and the size is bounded to 800x500.
    if (sub->width() > room.width() || sub->height() > room.height())
      sub->setGeometry(QRect(QPoint(std::max(0, std::min(sub->x(), room.width() - sub->width())),
                                    std::max(0, std::min(sub->y(), room.height() - sub->height()))),
                             sub->size().boundedTo(room)));
    mdi_->setActiveSubWindow(sub);
    // The frame goes with its screen, so a closed screen leaves nothing behind.
    connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
  }
  return w;
}

void MainForm::runMenu(const QString& name) {
  // Commands are checked first, so a name registered as a command takes over its menu entry's
  // screen.
  if (auto c = commands_.find(name); c != commands_.end()) {
    (*c)();
    return;
  }
  for (const MenuEntry& e : menuTree()) {
    if (name != QLatin1String(e.name) || !e.screen) continue;
    // The guard runs only for guarded entries or while a blocking screen is open, and it stops the
    // open only if some screen is open.
    if ((e.guarded || blockingScreenOpen()) && Check4OpenForms()) return;
    // The flag is set before the factory runs, so the new screen sees it; entries that clear it do
    // so only after the screen has been built.
    if (e.optionsReset == OptionsReset::SetBeforeOpening) ctx_.state->optionsResetFlag = 1;
    // mode is a pointer to a QString member of AppState; that field gets the entry's value before
    // the screen is created.
    if (e.mode) ctx_.state->*e.mode = QLatin1String(e.modeValue);
    QWidget* w = openScreen(QLatin1String(e.screen));
    if (w && e.screenCaption) w->setWindowTitle(QString::fromUtf8(e.screenCaption));
    if (e.optionsReset == OptionsReset::ClearAfterOpening) ctx_.state->optionsResetFlag = 0;
    // The main window is hidden only when a screen actually opened.
    if (w && e.hidesMainWindow) hide();
    return;
  }
}

bool MainForm::blockingScreenOpen() const {
  for (const MenuEntry& e : menuTree()) {
    if (!e.blocksOtherScreens) continue;
    // Matching is by object name, which openScreen sets to the registered screen name.
    for (QWidget* w : openScreens())
      if (w->objectName() == QLatin1String(e.screen)) return true;
  }
  return false;
}

// Percentage is returned only when a Percentage item is checked; in every other case the mode is
// Amount.
entry::CalcMode MainForm::calcMode() const {
  for (const MenuEntry& e : menuTree())
    if (e.calcMode == CalcModeItem::Percentage && actions_.value(QLatin1String(e.name))->isChecked())
      return entry::CalcMode::Percentage;
  return entry::CalcMode::Amount;
}

void MainForm::selectCalcMode(QAction* clicked) {
  // A click on the marked item would take the mark away; it keeps it instead.
  clicked->setChecked(true);
  for (const MenuEntry& e : menuTree())
    if (QAction* other = actions_.value(QLatin1String(e.name)); e.calcMode != CalcModeItem::None && other != clicked)
      other->setChecked(false);
  QWidget* active = activeScreen();
  if (!active) return;
  // A screen that shows amounts or percentages by the mode follows it.
  if (active->metaObject()->indexOfMethod("AmtPer()") >= 0) QMetaObject::invokeMethod(active, "AmtPer");
}

bool MainForm::closeAllScreens() {
  // A closed screen is deleted later, so what counts is each close's answer.
  bool allClosed = true;
  for (const auto& p : screens_)
    if (p && !p->close()) allClosed = false;
  // Frames are closed only once every screen agreed: closing a frame asks its
  // screen again.
  if (allClosed) mdi_->closeAllSubWindows();
  return allClosed;
}

QWidget* MainForm::screenOf(QWidget* w) const {
  // Walks up the parents to the first tracked screen; widgets outside any screen, such as the menu
  // bar, give null.
  for (; w; w = w->parentWidget())
    for (const auto& p : screens_)
      if (p == w) return w;
  return nullptr;
}

QList<QAbstractButton*> MainForm::accessKeyButtons(QWidget* screen, const QKeyEvent* key) const {
  // The button's mnemonic (its &-marked letter) is compared with Alt plus the pressed key.
  const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
  QList<QAbstractButton*> matches;
  for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == pressed) matches << b;
  return matches;
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Only plain Alt with a key code from Key_0 to Key_Z is handled, and only when no popup such as
  // an open menu is showing.
  if (key->modifiers() != Qt::AltModifier || key->key() < Qt::Key_0 || key->key() > Qt::Key_Z ||
      QApplication::activePopupWidget())
    return QMainWindow::eventFilter(watched, event);
  QWidget* screen = screenOf(qobject_cast<QWidget*>(watched));
  const QList<QAbstractButton*> buttons = screen ? accessKeyButtons(screen, key) : QList<QAbstractButton*>{};
  if (buttons.isEmpty()) return QMainWindow::eventFilter(watched, event);
  // Overriding the shortcut keeps the menu bar out; the key press then clicks.
  event->accept();
  if (type == QEvent::KeyPress) {
    if (buttons.size() == 1) {
      buttons.front()->animateClick();
    } else {
      // Buttons of one screen sharing a key take turns at the focus, as Qt's
      // own access keys do.
      const int focused = buttons.indexOf(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
      // Example: with three matches and focus on the second (index 1), focus moves to index 2; if
      // focus is on none of them, indexOf gives -1 and the first gets focus.
      buttons.at((focused + 1) % buttons.size())->setFocus(Qt::ShortcutFocusReason);
    }
  }
  // Both the override and the press are consumed, so neither reaches the menu bar.
  return true;
}

void MainForm::closeEvent(QCloseEvent* e) {
  if (!closeAllScreens()) {
    // A screen refused to close (it asked the user and was told no).
    e->ignore();
    return;
  }
  // The flag keeps a repeated close from closing the connection twice. The handle in ctx_ is
  // dropped first, so the named connection has no remaining user when it is closed.
  if (!connectionClosed_) {
    const QString name = ctx_.db.connectionName();
    ctx_.db = QSqlDatabase();
    data::closeDatabase(name);
    connectionClosed_ = true;
  }
  e->accept();
}

}  // namespace fc::app
