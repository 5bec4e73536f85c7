#include "entry/return_screen.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "entry/app_context.h"

namespace fc::entry {

QString returnScreenName(const QString& stored) {
  if (stored.compare(QLatin1String("FRMFRESHPROP"), Qt::CaseInsensitive) == 0) return QStringLiteral("FrmFreshProp");
  return stored;
}

void reopenAfterCompanyMaster(AppContext& ctx, const QString& thenOpen) {
  QStringList names;
  if (!ctx.state->returnScreen.isEmpty()) names << returnScreenName(ctx.state->returnScreen);
  if (!thenOpen.isEmpty() && !names.contains(thenOpen)) names << thenOpen;
  if (names.isEmpty() || !ctx.host) return;
  ScreenHost* host = ctx.host;
  auto* window = dynamic_cast<QWidget*>(host);
  // Deferred: the master closes first, and a main window that is closing all its
  // screens (and so this one) hides before the queued call runs and opens nothing.
  QPointer<QWidget> guard(window);
  auto open = [host, window, guard, names] {
    if (window && (!guard || !window->isVisible())) return;
    for (const QString& n : names) host->openScreen(n);
  };
  if (window)
    QTimer::singleShot(0, window, open);
  else
    QTimer::singleShot(0, open);
}

}  // namespace fc::entry
