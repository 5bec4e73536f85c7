/*
 * Wires every screen to the main window by name: each registration pairs a name with a factory
 * that builds the screen from the application context at the moment it is opened. Report names
 * come from the report form settings table, so one report form class serves many names. The help
 * screen is registered as a window of its own and shows the main window again when it closes. The
 * document commands are registered last, through the desktop opener.
 */
#include "app/screens.h"

#include "app/main_form.h"
#include "company/first_info_form.h"
#include "company/fresh_prop_form.h"
#include "input/assets_form.h"
#include "input/extra_info_form.h"
#include "input/form_one_form.h"
#include "input/import_form.h"
#include "input/liabilities_form.h"
#include "input/norms_peak_form.h"
#include "input/op_stat_form.h"
#include "input/term_loans_form.h"
#include "output/bank_profiles_form.h"
#include "output/be_report_form.h"
#include "output/cma_pack_form.h"
#include "output/readiness_form.h"
#include "output/report_form.h"
#include "utilities/backup_restore.h"
#include "utilities/desk_to_firm.h"
#include "utilities/firm_database_form.h"
#include "utilities/help_form.h"
#include "utilities/loan_mast.h"

namespace fc::app {

void registerScreens(MainForm& main) {
  main.registerScreen(QStringLiteral("FrmFirstInfo"),
                      [](entry::AppContext& ctx) -> QWidget* { return new company::FirstInfoForm(ctx); });
  main.registerScreen(QStringLiteral("FrmFreshProp"),
                      [](entry::AppContext& ctx) -> QWidget* { return new company::FreshPropForm(ctx); });
  // The input screens come from create functions rather than new, and these lambdas take whatever
  // return type those functions give.
  main.registerScreen(QStringLiteral("FrmOpStat"), [](entry::AppContext& ctx) { return input::createOpStat(ctx); });
  main.registerScreen(QStringLiteral("FrmLiabilities"),
                      [](entry::AppContext& ctx) { return input::createLiabilities(ctx); });
  main.registerScreen(QStringLiteral("FrmAssets"), [](entry::AppContext& ctx) { return input::createAssets(ctx); });
  main.registerScreen(QStringLiteral("FrmExtraInfo"),
                      [](entry::AppContext& ctx) { return input::createExtraInfo(ctx); });
  main.registerScreen(QStringLiteral("FrmFormI"), [](entry::AppContext& ctx) { return input::createFormI(ctx); });
  main.registerScreen(QStringLiteral("FrmTermLoans"),
                      [](entry::AppContext& ctx) { return input::createTermLoans(ctx); });
  main.registerScreen(QStringLiteral("FrmImport"), [](entry::AppContext& ctx) { return input::createImport(ctx); });
  // Its menu entry stays hidden; registered, it opens for the tests and by name.
  main.registerScreen(QStringLiteral("FrmNormsPeak"),
                      [](entry::AppContext& ctx) { return input::createNormsPeak(ctx); });
  // Every report menu entry opens the one report form, set up by its entry's settings.
  for (const output::ReportFormSettings& f : output::reportForms()) {
    // The form name is copied into a QString before the lambda captures it by value, because f is
    // a reference into the settings table and each factory must keep the name it was registered
    // with.
    const QString name = QLatin1String(f.form);
    // Each factory builds a new ReportForm given that name, so two names from the table give the
    // same class set up by different settings.
    main.registerScreen(name, [name](entry::AppContext& ctx) { return new output::ReportForm(ctx, name); });
  }
  main.registerScreen(QStringLiteral("FrmRepCMA"),
                      [](entry::AppContext& ctx) -> QWidget* { return new output::CmaPackForm(ctx); });
  main.registerScreen(QStringLiteral("FrmReadiness"),
                      [](entry::AppContext& ctx) -> QWidget* { return new output::ReadinessForm(ctx); });
  main.registerScreen(QStringLiteral("FrmBankProfiles"),
                      [](entry::AppContext& ctx) -> QWidget* { return new output::BankProfilesForm(ctx); });
  main.registerScreen(QStringLiteral("FrmBEReport"),
                      [](entry::AppContext& ctx) -> QWidget* { return new output::BeReportForm(ctx); });
  main.registerScreen(QStringLiteral("LoanMast"),
                      [](entry::AppContext& ctx) -> QWidget* { return new utilities::LoanMast(ctx); });
  main.registerScreen(QStringLiteral("BACKUP_RESTORE"),
                      [](entry::AppContext& ctx) -> QWidget* { return new utilities::BackupRestore(ctx); });
  // The help screen stands in for the main window, which comes back when it closes.
  main.registerScreen(
      QStringLiteral("frmhelp"),
      [&main](entry::AppContext& ctx) -> QWidget* {
        auto* help = new utilities::HelpForm(ctx);
        // The main window is the connection's context object, so the slot is dropped if the window
        // is destroyed first; capturing main by reference holds because run keeps the window alive
        // until the event loop ends.
        QObject::connect(help, &utilities::HelpForm::closed, &main, [&main] { main.show(); });
        return help;
      },
      true);
  main.registerScreen(QStringLiteral("FrmFirmDatabase"),
                      [](entry::AppContext& ctx) -> QWidget* { return new utilities::FirmDatabaseForm(ctx); });
  // The context is read when the command runs, not when it is registered, so the copy uses the
  // state current at the click.
  main.registerCommand(QStringLiteral("mnuCopyToFirm"), [&main] { utilities::copyDeskToFirm(main.context()); });
  registerDocuments(main, utilities::desktopOpener());
}

// Takes the opener as a parameter; registerScreens passes the desktop's.
void registerDocuments(MainForm& main, const utilities::DesktopOpener& open) {
  // Each command captures its document and the opener by value, so both outlive this loop and the
  // caller's opener; only main is held by reference.
  for (const utilities::OfficeDocument& d : utilities::officeDocuments())
    main.registerCommand(QLatin1String(d.menu),
                         [&main, d, open] { utilities::openOfficeDocument(main.context(), d, open); });
}

}  // namespace fc::app
