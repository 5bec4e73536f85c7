/*
 * Lists the documents the application-form and help menu entries open, and opens one through an
 * opener passed in, so a caller can supply the desktop's opener or one of its own.
 * openOfficeDocument asks first only for entries flagged to confirm. It resolves the stored path
 * against the application home and reports, through the context's message service, either a file
 * that isn't there or an opener that returned false.
 */
#include "utilities/office_documents.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "data/app_home.h"
#include "entry/messages.h"

namespace fc::utilities {

const std::vector<OfficeDocument>& officeDocuments() {
  // Built on the first call and returned by reference after that; the backslash paths are handed
  // to data::resolvePath as written.
  static const std::vector<OfficeDocument> documents = {
      {"mnuappform1", "\\Data\\AppForm1.xlsx", false},
      {"mnuappform2", "\\Data\\AppForm2.xlsx", false},
      {"mnuappform3", "\\Data\\AppForm3.xlsx", false},
      {"mnuorder", "\\Data\\HELP\\Order.odt", true},
      {"mnusysreq", "\\Data\\Help\\System Requirement.odt", false},
  };
  return documents;
}

DesktopOpener desktopOpener() {
  return [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

void openOfficeDocument(entry::AppContext& ctx, const OfficeDocument& document, const DesktopOpener& open) {
  if (document.confirm &&
      !ctx.messages->yes(QStringLiteral("Order New Product's Cd Now.....?"), QStringLiteral("VELMORA's Confirmation")))
    return;
  const QString path = data::resolvePath(ctx.home, QLatin1String(document.path));
  // Native separators are used only in the message text; the path itself goes to the checks and
  // the opener unchanged.
  const QString shown = QDir::toNativeSeparators(path);
  // isFile is false for a directory at that path as well as for a missing file.
  if (!QFileInfo(path).isFile()) {
    ctx.messages->ok(QStringLiteral("The document %1 is missing. Reinstall Fincaster to get it back.").arg(shown),
                     QStringLiteral("Velmora's Alert.."), entry::MsgIcon::Exclamation);
    return;
  }
  if (!open(path))
    ctx.messages->ok(QStringLiteral("No application on this computer opens %1. Install an office suite that reads "
                                    ".%2 files, such as LibreOffice, and try again.")
                         .arg(shown, QFileInfo(path).suffix()),
                     QStringLiteral("Velmora's Alert.."), entry::MsgIcon::Exclamation);
}

}  // namespace fc::utilities
