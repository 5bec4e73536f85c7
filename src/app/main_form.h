#pragma once
// The main window: menus, the screens open inside it, the open-screen guard and
// the calculation mode.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "entry/app_context.h"

class QAbstractButton;
class QAction;
class QKeyEvent;
class QMdiArea;

namespace fc::app {

using ScreenFactory = std::function<QWidget*(entry::AppContext&)>;

class MainForm : public QMainWindow, public entry::ScreenHost {
  Q_OBJECT
 public:
  // The context's host is set to this window.
  explicit MainForm(entry::AppContext ctx, QWidget* parent = nullptr);
  ~MainForm() override;

  // Screens register here; a menu entry whose screen is not registered stays
  // visible but disabled.
  void registerScreen(const QString& name, ScreenFactory factory, bool topLevel = false);
  // Menu commands that open no screen (documents, About).
  void registerCommand(const QString& menuName, std::function<void()> command);

  // Returns true when the caller must not open its screen (the message was shown).
  bool Check4OpenForms();

  // Shown filling the screen: maximised, or, where the window manager cannot
  // maximise, placed over the screen's free room by hand.
  void showFillingTheScreen();

  // With no company in the main database, asks whether to add the sample
  // company and adds it on Yes; it becomes the current company.
  void offerSampleCompany();

  QWidget* openScreen(const QString& name) override;
  entry::CalcMode calcMode() const override;

  QAction* menuAction(const QString& name) const;
  // Names of the registered screens, sorted; true in the pair when the screen
  // opens as a window of its own rather than inside this one.
  QList<std::pair<QString, bool>> registeredScreens() const;
  QList<QWidget*> openScreens() const;
  QWidget* activeScreen() const;
  entry::AppContext& context() { return ctx_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Alt+letter goes to the focused screen's own button of that access key
  // before the menu bar sees it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void refreshEnabled();
  void runMenu(const QString& name);
  // A screen whose menu entry keeps every other screen closed is open.
  bool blockingScreenOpen() const;
  void selectCalcMode(QAction* clicked);
  bool closeAllScreens();  // false when a screen refused to close
  // The open screen holding the widget, or nullptr.
  QWidget* screenOf(QWidget* w) const;
  // The visible, enabled buttons of that screen whose access key the key is.
  QList<QAbstractButton*> accessKeyButtons(QWidget* screen, const QKeyEvent* key) const;

  entry::AppContext ctx_;
  QMdiArea* mdi_;
  QHash<QString, QAction*> actions_;
  QHash<QString, ScreenFactory> factories_;
  QHash<QString, bool> topLevel_;
  QHash<QString, std::function<void()>> commands_;
  QList<QPointer<QWidget>> screens_;
  bool connectionClosed_ = false;
};

}  // namespace fc::app
