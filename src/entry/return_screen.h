#pragma once
// The screen the company master hands back to when it closes: the input screen
// (or the report options) whose F2 opened it.
#include <QString>

namespace fc::entry {

struct AppContext;

// The screen name a stored return screen stands for: "FRMFRESHPROP" is the
// report options screen, every other name is already a screen name.
QString returnScreenName(const QString& stored);

// Called while the company master closes. Once it is gone, opens the return
// screen (which stays set, so every later close opens it again) and then
// `thenOpen` (the report options after a save) unless that is the same screen.
// Nothing opens when the main window itself is closing.
void reopenAfterCompanyMaster(AppContext& ctx, const QString& thenOpen = {});

}  // namespace fc::entry
