#include "app/screens.h"

#include "app/main_form.h"
#include "reports/forms/report_form.h"

namespace fc::app {

void registerScreens(MainForm& main) {
  // Every report menu entry opens the one report form, set up by its entry's settings.
  for (const reports::ReportFormSettings& f : reports::reportForms()) {
    const QString name = QLatin1String(f.form);
    main.registerScreen(name, [name](entry::AppContext& ctx) { return new reports::ReportForm(ctx, name); });
  }
}

}  // namespace fc::app
