#pragma once
// The preview of a report: its pages one at a time, with Print, Export PDF,
// Export Excel, zoom and page navigation.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "reports/engine/report_export.h"

class QLabel;
class QScrollArea;
class QComboBox;
class QAction;

namespace fc::reports {

class ReportDocument;

class PreviewWindow : public QMainWindow {
  Q_OBJECT
 public:
  PreviewWindow(std::shared_ptr<const ReportDocument> document, std::function<void(const QString&)> report,
                QWidget* parent = nullptr);

  int currentPage() const { return page_; }
  int pageCount() const;
  double zoom() const { return zoom_; }
  const ReportDocument& document() const { return *document_; }

  // The application folder whose own files the exports refuse to write over.
  void setProtectedHome(const QString& home) { home_ = home; }

  void showPage(int index);
  void setZoom(double zoom);
  bool exportPdfTo(const QString& path);
  bool exportXlsxTo(const QString& path);

  // Where an export dialog starts: a name made of the company and the report
  // in the folder of the last export.
  QString suggestedExportPath(const QString& extension) const;

  // The page as drawn on screen at the present zoom.
  QImage pageImage(int index) const;

 private:
  void print();
  void exportPdf();
  void exportXlsx();
  void exportChosen(const QString& caption, const QString& extension, const QString& filter, DocumentWriter write);
  bool exportTo(const QString& path, DocumentWriter write);
  void exported(const QString& path);
  void refresh();
  void fail(const QString& text);

  std::shared_ptr<const ReportDocument> document_;
  std::function<void(const QString&)> report_;
  QString home_;
  QScrollArea* scroll_ = nullptr;
  QLabel* view_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QAction *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
  int page_ = 0;
  double zoom_ = 1.0;
};

}  // namespace fc::reports
