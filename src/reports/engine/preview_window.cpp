/*
 * Shows a report document one page at a time in a window of its own, drawn into an image at 96
 * dots per inch times the zoom, with toolbar actions to print, export to PDF or Excel, page
 * through and zoom. Every page or zoom change goes through refresh, which redraws the image and
 * updates the page label and the paging actions. Exports pass through exportTo, which refuses
 * protected paths and hands any error to the report callback.
 */
#include "reports/engine/preview_window.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include "data/protected_path.h"
#include "reports/engine/report_document.h"
#include "reports/engine/report_export.h"

namespace fc::reports {

namespace {
constexpr double kScreenDpi = 96.0;
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
}  // namespace

PreviewWindow::PreviewWindow(std::shared_ptr<const ReportDocument> document, std::function<void(const QString&)> report,
                             QWidget* parent)
    : QMainWindow(parent), document_(std::move(document)), report_(std::move(report)) {
  setObjectName(QStringLiteral("ReportPreview"));
  // The window is deleted when it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  QToolBar* bar = addToolBar(QStringLiteral("Report"));
  bar->setObjectName(QStringLiteral("PreviewToolBar"));
  bar->setMovable(false);
  // Adds a named toolbar action with an optional shortcut, connected to slot for as long as this
  // window lives.
  auto action = [&](const QString& name, const QString& text, const QKeySequence& key, auto slot) {
    QAction* a = bar->addAction(text);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  action(QStringLiteral("ActPrint"), QStringLiteral("&Print..."), QKeySequence::Print, [this] { print(); });
  action(QStringLiteral("ActExportPdf"), QStringLiteral("Export P&DF..."), QKeySequence(), [this] { exportPdf(); });
  action(QStringLiteral("ActExportExcel"), QStringLiteral("Export &Excel..."), QKeySequence(),
         [this] { exportXlsx(); });
  bar->addSeparator();
  first_ = action(QStringLiteral("ActFirstPage"), QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home),
                  [this] { showPage(0); });
  previous_ = action(QStringLiteral("ActPreviousPage"), QStringLiteral("<"), QKeySequence(Qt::Key_PageUp),
                     [this] { showPage(page_ - 1); });
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("LblPage"));
  pageLabel_->setMinimumWidth(100);
  pageLabel_->setAlignment(Qt::AlignCenter);
  bar->addWidget(pageLabel_);
  next_ = action(QStringLiteral("ActNextPage"), QStringLiteral(">"), QKeySequence(Qt::Key_PageDown),
                 [this] { showPage(page_ + 1); });
  last_ = action(QStringLiteral("ActLastPage"), QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End),
                 [this] { showPage(pageCount() - 1); });
  bar->addSeparator();
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName(QStringLiteral("CmbZoom"));
  for (double z : kZooms) zoomBox_->addItem(QStringLiteral("%1%").arg(int(z * 100)), z);
  // Index 2 is the 100% entry of kZooms.
  zoomBox_->setCurrentIndex(2);
  // activated fires on the user's choice only, not when the index is set in code.
  connect(zoomBox_, &QComboBox::activated, this, [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
  bar->addWidget(zoomBox_);
  QAction* closeAction =
      action(QStringLiteral("ActClose"), QStringLiteral("&Close"), QKeySequence(), [this] { close(); });
  // Escape closes the preview as it closes a dialog; Ctrl+W as it closes a document window.
  closeAction->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  closeAction->setToolTip(QStringLiteral("Close the preview (Esc, Ctrl+W)"));

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new QLabel;
  view_->setObjectName(QStringLiteral("PageView"));
  scroll_->setWidget(view_);
  setCentralWidget(scroll_);
  resize(1000, 800);
  refresh();
}

int PreviewWindow::pageCount() const {
  return document_->pageCount();
}

QImage PreviewWindow::pageImage(int index) const {
  const QSizeF mm = document_->pageSizeMm();
  const double dpi = kScreenDpi * zoom_;
  // Pixels follow from millimetres: an A4 width of 210 mm at 100% is 210 / 25.4 × 96, about 793
  // pixels.
  QImage image(QSize(int(mm.width() / 25.4 * dpi), int(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
  // The image records its resolution for the painter drawing on it; 96 dpi is about 3779 dots per
  // metre.
  const int dpm = static_cast<int>(dpi / 0.0254);
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  image.fill(Qt::white);
  QPainter painter(&image);
  document_->paintPage(painter, index);
  return image;
}

void PreviewWindow::showPage(int index) {
  // Clamps to the pages that exist; with no pages the index stays 0.
  page_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
  refresh();
}

void PreviewWindow::setZoom(double zoom) {
  // Zoom is held between a quarter and four times.
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  refresh();
}

// Repaints the current page on each call; first and previous are enabled only past page one, next
// and last only before the last page.
void PreviewWindow::refresh() {
  const QImage image = pageImage(page_);
  view_->setPixmap(QPixmap::fromImage(image));
  view_->resize(image.size());
  pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(pageCount()));
  first_->setEnabled(page_ > 0);
  previous_->setEnabled(page_ > 0);
  next_->setEnabled(page_ + 1 < pageCount());
  last_->setEnabled(page_ + 1 < pageCount());
}

void PreviewWindow::fail(const QString& text) {
  // Without a report callback the message is dropped.
  if (report_) report_(text);
}

void PreviewWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  // Full page puts the painter's origin at the paper's corner rather than the printable area's.
  printer.setFullPage(true);
  printer.setPageOrientation(document_->landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setDocName(document_->title());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, pageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog's pages are 1-based, and 0 when no range was chosen; they become 0-based indexes,
  // defaulting to every page.
  int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
  int to = printer.toPage() > 0 ? printer.toPage() - 1 : pageCount() - 1;
  QPainter painter;
  // If the painter cannot start on the printer, nothing is printed and the callback hears why.
  if (!painter.begin(&printer)) return fail(QStringLiteral("The printer cannot be used."));
  for (int i = from; i <= to; ++i) {
    // A new sheet before each page except the first.
    if (i > from) printer.newPage();
    document_->paintPage(painter, i);
  }
  painter.end();
}

bool PreviewWindow::exportTo(const QString& path, DocumentWriter write) {
  // Nothing is written where home_ marks the path protected; the reason goes to the callback
  // instead.
  if (data::isProtectedPath(home_, path)) {
    fail(data::protectedPathMessage(path));
    return false;
  }
  QString error;
  if (write(*document_, path, &error)) {
    // On success the folder is remembered for the next suggestion and the path shown in the status
    // bar.
    exported(path);
    return true;
  }
  fail(error);
  return false;
}

bool PreviewWindow::exportPdfTo(const QString& path) {
  return exportTo(path, &writePdf);
}

bool PreviewWindow::exportXlsxTo(const QString& path) {
  return exportTo(path, &writeXlsx);
}

void PreviewWindow::exported(const QString& path) {
  rememberExportFolder(path);
  statusBar()->showMessage(QStringLiteral("Saved as %1").arg(QDir::toNativeSeparators(path)));
}

QString PreviewWindow::suggestedExportPath(const QString& extension) const {
  const QString folder = lastExportFolder();
  const QString company = QString::fromStdString(document_->grid().data.company.text("cmpname"));
  // Suggests a file in the last export folder, named from the company's cmpname and the document
  // title.
  return QDir(folder).filePath(exportFileName(company, document_->title(), extension));
}

void PreviewWindow::exportChosen(const QString& caption, const QString& extension, const QString& filter,
                                 DocumentWriter write) {
  const QString chosen = QFileDialog::getSaveFileName(this, caption, suggestedExportPath(extension), filter);
  // An empty choice means the dialog was cancelled; nothing is written, but the window still takes
  // the focus back below.
  if (!chosen.isEmpty()) {
    const QString path = withExtension(chosen, extension);
    if (exportTo(path, write))
      QMessageBox::information(this, caption,
                               QStringLiteral("The report was saved as\n%1").arg(QDir::toNativeSeparators(path)));
  }
  // A window manager may hand the focus to the main window when a dialog
  // closes; the preview takes it back, so that the next click and key reach it.
  activateWindow();
  raise();
}

void PreviewWindow::exportPdf() {
  exportChosen(QStringLiteral("Export PDF"), QStringLiteral("pdf"), QStringLiteral("PDF files (*.pdf)"), &writePdf);
}

void PreviewWindow::exportXlsx() {
  exportChosen(QStringLiteral("Export Excel"), QStringLiteral("xlsx"), QStringLiteral("Excel workbooks (*.xlsx)"),
               &writeXlsx);
}

}  // namespace fc::reports
