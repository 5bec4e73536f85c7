#pragma once
// The help screen: a tree of topics over one help page of the Data folder, shown
// in place of the main window while it is open.
#include <QWidget>
#include <vector>

#include "entry/app_context.h"

class QTextBrowser;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace fc::utilities {

struct HelpTopic {
  const char* key;
  const char* text;
  const char* parent;  // nullptr for the root
  const char* anchor;  // "#d2"; nullptr for the root
  bool leaf;           // shown with the page image, else the folder images
};

// The topics in the order they are added, each the last child of its parent.
const std::vector<HelpTopic>& helpTopics();

// The help page of the application folder `home`.
QString helpPagePath(const QString& home);

class HelpForm : public QWidget {
  Q_OBJECT
 public:
  explicit HelpForm(entry::AppContext& ctx, QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }
  QTreeWidget* tree() const { return tree_; }
  // Shows the node's place in the help page (nothing for the root).
  void showTopic(QTreeWidgetItem* node);
  void print();

 Q_SIGNALS:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildTree();

  entry::AppContext& ctx_;
  QString page_;
  QToolBar* toolbar_;
  QTreeWidget* tree_;
  QTextBrowser* browser_;
};

}  // namespace fc::utilities
