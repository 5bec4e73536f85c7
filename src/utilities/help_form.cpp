/*
 * Builds the help screen: a fixed, ordered list of topics becomes a tree beside a text browser
 * that shows one local help page, and double-clicking a topic scrolls the browser to that topic's
 * anchor. The constructor lays out the toolbar, tree and browser, then buildTree turns helpTopics
 * into items. Each item stores its key, anchor and leaf flag in item roles, which showTopic and
 * the collapse handler read back. The page path is resolved once from the application home and
 * kept in page_ for every later navigation. Closing the window emits closed().
 */
#include "utilities/help_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "data/app_home.h"
#include "entry/messages.h"

namespace fc::utilities {

// Each topic names its parent by key, and buildTree finds that parent only among items already
// made, so a parent must come before its children here. Children of one parent show in the order
// listed: "EMI Calculator" sits above "Backup & Restore" although its anchor, #d33, follows
// theirs.
const std::vector<HelpTopic>& helpTopics() {
  static const std::vector<HelpTopic> topics = {
      {"r", "Velmora's Fincaster", nullptr, nullptr, false},
      {"child1", "How to Start It", "r", "#d2", true},
      {"r3", "Begin", "r", "#d3", false},
      {"child4", "Company Master", "r3", "#d4", true},
      {"child5", "Reset Option", "r3", "#d5", true},
      {"r4", "Input", "r", "#d6", false},
      {"child6", "Operating Statement", "r4", "#d7", true},
      {"child7", "Liabilities", "r4", "#d8", true},
      {"child8", "Assets", "r4", "#d9", true},
      {"child9", "Extra Information", "r4", "#d10", true},
      {"r5", "Output", "r", "#d11", false},
      {"r6", "Input Print", "r5", "#d12", false},
      {"child10", "Operating Statement", "r6", "#d13", true},
      {"child11", "Liabilities", "r6", "#d14", true},
      {"child12", "Assets", "r6", "#d15", true},
      {"child13", "Extra Information", "r6", "#d16", true},
      {"child14", "Current Assets & Current Liabilities", "r5", "#d17", true},
      {"child15", "Maximum Working Capitals", "r5", "#d18", true},
      {"child16", "Funds Flow Statement", "r5", "#d19", true},
      {"child17", "Break Even Analysis", "r5", "#d20", true},
      {"child18", "Analytical & Comparative Ratios", "r5", "#d21", true},
      {"child19", "Sensitivity Analysis", "r5", "#d22", true},
      {"child20", "Calculation Area", "r5", "#d23", true},
      {"r7", "Graphics", "r", "#d24", false},
      {"child21", "Sales & OPBI", "r7", "#d25", true},
      {"child22", "Net-Profit", "r7", "#d26", true},
      {"child23", "Ratios", "r7", "#d27", true},
      {"child24", "Balance Sheets", "r7", "#d28", true},
      {"child25", "Profitability", "r7", "#d29", true},
      {"r9", "Calculation Part", "r", "#d30", true},
      {"r8", "Utility", "r", "#d31", false},
      {"child28", "EMI Calculator", "r8", "#d33", true},
      {"child27", "Backup & Restore", "r8", "#d32", true},
  };
  return topics;
}

QString helpPagePath(const QString& home) {
  // The relative part is written with backslashes; how it is joined to home is up to
  // data::resolvePath.
  return data::resolvePath(home, QStringLiteral("\\data\\HELP\\help.htm"));
}

namespace {

// Each tree item keeps its topic key, its anchor text (with the leading '#') and its leaf flag
// under these roles, all on column 0.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;
constexpr int kLeafRole = Qt::UserRole + 2;

}  // namespace

HelpForm::HelpForm(entry::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setWindowTitle(QStringLiteral("Help"));
  // Set before anything navigates, since both the opening page and showTopic build their URLs from
  // page_.
  page_ = helpPagePath(ctx_.home);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  outer->addWidget(toolbar_);
  auto* split = new QSplitter(this);
  outer->addWidget(split, 1);
  tree_ = new QTreeWidget(split);
  tree_->setObjectName(QStringLiteral("TreeView1"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  // A double-click opens the topic (itemDoubleClicked below), so it is kept from also folding the
  // branch.
  tree_->setExpandsOnDoubleClick(false);
  browser_ = new QTextBrowser(split);
  browser_->setObjectName(QStringLiteral("WebBrowser1"));
  browser_->setOpenExternalLinks(true);
  split->setStretchFactor(1, 1);
  // The tree starts at 260 pixels and the page at 700; stretch factor 1 on the browser gives the
  // page side any extra width on resize.
  split->setSizes({260, 700});

  // Each action's text and object name are both key, e.g. "Back", so a button can be looked up by
  // its caption.
  auto add = [this](const char* key, QStyle::StandardPixmap icon) {
    QAction* a = toolbar_->addAction(style()->standardIcon(icon), QLatin1String(key));
    a->setObjectName(QLatin1String(key));
    return a;
  };
  connect(add("Back", QStyle::SP_ArrowBack), &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(add("Forward", QStyle::SP_ArrowForward), &QAction::triggered, browser_, &QTextBrowser::forward);
  toolbar_->addSeparator();
  connect(add("Print", QStyle::SP_FileDialogDetailedView), &QAction::triggered, this, &HelpForm::print);
  connect(add("Exit", QStyle::SP_DialogCloseButton), &QAction::triggered, this, &QWidget::close);

  buildTree();
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { showTopic(item); });
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  // Expanding always shows the open-folder icon; collapsing puts the closed icon back only on
  // items whose leaf flag is false, so leaves keep the page icon.
  connect(tree_, &QTreeWidget::itemExpanded, this, [open](QTreeWidgetItem* i) { i->setIcon(0, open); });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [closed](QTreeWidgetItem* i) {
    if (!i->data(0, kLeafRole).toBool()) i->setIcon(0, closed);
  });
  // The first level of topics shows at once.
  tree_->topLevelItem(0)->setExpanded(true);

  // setFragment takes the name without '#', so "d34" here and anchor.mid(1) in showTopic both drop
  // it. If the file is absent, a note naming the HTML-escaped path is shown instead of a blank
  // browser.
  QUrl start = QUrl::fromLocalFile(page_);
  start.setFragment(QStringLiteral("d34"));
  if (QFileInfo::exists(page_))
    browser_->setSource(start);
  else
    browser_->setHtml(QStringLiteral("<p>The help page %1 is missing. Reinstall Fincaster to get it back.</p>")
                          .arg(page_.toHtmlEscaped()));
  resize(980, 680);
}

void HelpForm::buildTree() {
  QHash<QString, QTreeWidgetItem*> nodes;
  const QIcon group = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const QIcon leaf = style()->standardIcon(QStyle::SP_FileIcon);
  for (const HelpTopic& t : helpTopics()) {
    // nodes holds only topics already visited, so the order of helpTopics is what gives the
    // nesting.
    auto* item = t.parent ? new QTreeWidgetItem(nodes.value(QLatin1String(t.parent))) : new QTreeWidgetItem(tree_);
    item->setText(0, QString::fromUtf8(t.text));
    item->setData(0, kKeyRole, QLatin1String(t.key));
    // The root has no anchor and stores an empty string, which showTopic treats as nothing to
    // show.
    item->setData(0, kAnchorRole, t.anchor ? QLatin1String(t.anchor) : QString());
    item->setData(0, kLeafRole, t.leaf);
    item->setIcon(0, t.leaf ? leaf : group);
    nodes.insert(QLatin1String(t.key), item);
  }
}

void HelpForm::showTopic(QTreeWidgetItem* node) {
  // A null item or the root leaves the page as it is. Otherwise the stored "#d7" becomes fragment
  // "d7" on the help page's URL.
  const QString anchor = node ? node->data(0, kAnchorRole).toString() : QString();
  if (anchor.isEmpty()) return;
  QUrl url = QUrl::fromLocalFile(page_);
  url.setFragment(anchor.mid(1));
  browser_->setSource(url);
}

void HelpForm::print() {
  // Printing does nothing while the browser's current file is named Doc1.htm, compared without
  // regard to case; otherwise only an accepted print dialog prints the shown document.
  if (browser_->source().fileName().compare(QLatin1String("Doc1.htm"), Qt::CaseInsensitive) == 0) return;
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) browser_->print(&printer);
}

void HelpForm::closeEvent(QCloseEvent* event) {
  // The close is always accepted; closed() tells whoever opened the form that it is gone.
  event->accept();
  Q_EMIT closed();
}

}  // namespace fc::utilities
