// The fixed parts of the yearly input screen and the frames of a company's columns.
// Frames are placed by hand, not by layouts: a company of fifteen years has some
// four thousand cells and labels, and absolute placement keeps opening it quick.
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numbers.h"
#include "entry/app_context.h"
#include "entry/cell_behaviour.h"
#include "entry/company_heading.h"
#include "entry/company_panel.h"
#include "input/year_column_screen.h"

namespace fc::input {

using core::YearColumns;
using namespace core::statements;

namespace {

constexpr int kCaptionWidth = 250;
constexpr int kHeadingHeight = 32;                  // the column heading, two lines of 8 points
constexpr int kHeaderHeight = kHeadingHeight + 22;  // column heading and year label above the lines
constexpr double kSmallestCaptionPoints = 8;

QString shown(const std::string& caption) {
  // Captions are kept as stored, where "&&" stands for one ampersand.
  return QString::fromStdString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// A heading that stays at the top of the visible lines: it covers what scrolls under it.
void makeHeading(QWidget* w, int y, std::vector<QWidget*>* headings) {
  w->setProperty("baseY", y);
  w->setAutoFillBackground(true);
  headings->push_back(w);
}

}  // namespace

void YearColumnScreen::buildFixedParts() {
  auto* outer = new QVBoxLayout(this);
  panel_ = new entry::CompanyPanel(entry::CompanyPanelNames{}, this);
  outer->addWidget(panel_);

  header_ = new QWidget(this);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(0, 0, 0, 0);
  const entry::CompanyHeading heading = entry::addCompanyHeading(row, header_, true);
  cname_ = heading.name;
  amtIn_ = heading.amountIn;
  row->addStretch(1);
  edit_ = new QPushButton(QStringLiteral("&Edit"), header_);
  edit_->setObjectName(QStringLiteral("CmdEdit"));
  save_ = new QPushButton(QStringLiteral("&Save"), header_);
  save_->setObjectName(QStringLiteral("CmdSave"));
  close_ = new QPushButton(QStringLiteral("C&lose"), header_);
  close_->setObjectName(QStringLiteral("CmdClose"));
  edit_->setEnabled(false);
  save_->setEnabled(false);
  if (!set_.loanFills.empty()) {
    loanFill_ = new QPushButton(QStringLiteral("Take figures from &term loans"), header_);
    loanFill_->setObjectName(QStringLiteral("CmdLoanFill"));
    loanFill_->setToolTip(
        QStringLiteral("Fills the term-loan lines of the projected years from the schedules of "
                       "Input > Term Loans; asks before replacing a figure."));
    row->addWidget(loanFill_);
  }
  row->addWidget(edit_);
  row->addWidget(save_);
  row->addWidget(close_);
  outer->addWidget(header_);

  auto* title = entry::boldTitle(QString::fromStdString(set_.def->title), this);
  title->setObjectName(QStringLiteral("LblTitle"));
  outer->addWidget(title);

  tab_ = new QTabWidget(this);
  tab_->setObjectName(QStringLiteral("OSTab"));
  for (int p = 0; p < kPages; ++p) tab_->addTab(buildPage(p), QString::fromStdString(set_.def->pageTitles[p]));
  tab_->setVisible(false);
  outer->addWidget(tab_, 1);
  outer->addStretch(0);
}

QWidget* YearColumnScreen::buildPage(int p) {
  const StatementDef& def = *set_.def;
  auto* page = new QWidget;

  auto* captions = new QWidget(page);
  captions->setObjectName(QStringLiteral("Captions%1").arg(p + 1));
  std::vector<int>& tops = lineTops_[p];
  tops.clear();
  int y = kHeaderHeight;
  for (const PageLine& line : def.pages[p]) {
    QString text;
    bool bold = false;
    if (line.kind == PageLine::Kind::Item) {
      text = shown(def.items[line.index].caption);
    } else if (line.kind == PageLine::Kind::Total) {
      text = shown(def.totals[line.index].caption);
      bold = true;
    } else {
      text = shown(line.caption);
      bold = true;
    }
    auto* l = new QLabel(text, captions);
    l->setToolTip(text);
    QFont f = l->font();
    f.setBold(bold);
    int h = kLineHeight;
    const int room = kCaptionWidth - 8;
    if (QFontMetrics(f).horizontalAdvance(text) > room) {
      // A long caption wraps onto two lines or more of a slightly smaller font,
      // never below 8 points, and its row grows to hold them; the runs of
      // blanks that broke its lines elsewhere go.
      text = text.simplified();
      l->setText(text);
      f.setPointSizeF(std::max(kSmallestCaptionPoints, f.pointSizeF() * 0.9));
      l->setWordWrap(true);
      h = std::max(
          h, QFontMetrics(f).boundingRect(QRect(0, 0, room, 10 * kLineHeight), Qt::TextWordWrap, text).height() + 4);
    }
    l->setFont(f);
    l->setGeometry(4, y, room, h);
    tops.push_back(y);
    y += h;
  }
  tops.push_back(y);
  const int h = y + 4;
  captions->setFixedSize(kCaptionWidth, h);
  // The blank over the captions stays with the year headings, so a line is
  // covered on both sides or on neither.
  auto* corner = new QWidget(captions);
  corner->setGeometry(0, 0, kCaptionWidth, kHeaderHeight);
  makeHeading(corner, 0, &headings_[p]);

  areas_[p] = new QWidget(page);
  areas_[p]->setObjectName(QStringLiteral("Columns%1").arg(p + 1));
  areas_[p]->setFixedSize(YearColumns::kVisibleFrames * kFrameWidth, h);

  scrolls_[p] = new QScrollBar(Qt::Horizontal, page);
  scrolls_[p]->setObjectName(QStringLiteral("HScroll%1").arg(p + 1));
  scrolls_[p]->setRange(0, 0);
  scrolls_[p]->setFixedWidth(YearColumns::kVisibleFrames * kFrameWidth);
  connect(scrolls_[p], &QScrollBar::valueChanged, this, [this, p] { placeFrames(p); });

  auto* buttons = new QHBoxLayout;
  auto pageButton = [&](const char* name, const QString& caption, int to) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(QLatin1String(name));
    connect(b, &QPushButton::clicked, this, [this, to] { tab_->setCurrentIndex(to); });
    buttons->addWidget(b);
  };
  buttons->addStretch(1);
  if (p == 0) pageButton("CmdNext1", QStringLiteral("Next >>"), 1);
  if (p == 1) {
    pageButton("CmdBack2", QStringLiteral("<< Back"), 0);
    pageButton("CmdNext2", QStringLiteral("Next >>"), 2);
  }
  if (p == 2) pageButton("CmdBack3", QStringLiteral("<< Back"), 1);

  // The lines scroll up and down within the page, so a screen lower than the
  // statement still reaches every line and the buttons below; the columns are
  // never cut off at the side.
  auto* lines = new QWidget;
  auto* grid = new QHBoxLayout(lines);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(captions, 0, Qt::AlignTop);
  grid->addWidget(areas_[p], 0, Qt::AlignTop);
  grid->addStretch(1);
  lines->adjustSize();
  lines_[p] = new QScrollArea(page);
  lines_[p]->setObjectName(QStringLiteral("Lines%1").arg(p + 1));
  lines_[p]->setWidget(lines);
  lines_[p]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lines_[p]->setMinimumWidth(lines->width() + lines_[p]->verticalScrollBar()->sizeHint().width() +
                             2 * lines_[p]->frameWidth());
  // The year headings stay in view while the lines scroll under them.
  connect(lines_[p]->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, p] { keepHeadings(p); });

  auto* yearScroll = new QHBoxLayout;
  yearScroll->addSpacing(kCaptionWidth + lines_[p]->frameWidth());
  yearScroll->addWidget(scrolls_[p]);
  yearScroll->addStretch(1);
  auto* v = new QVBoxLayout(page);
  v->addWidget(lines_[p], 1);
  v->addLayout(yearScroll);
  v->addLayout(buttons);
  return page;
}

void YearColumnScreen::clearFrames() {
  for (int p = 0; p < kPages; ++p) {
    for (QFrame* f : frames_[p]) {
      if (!f) continue;
      const QList<QWidget*> inFrame = f->findChildren<QWidget*>();
      std::erase_if(headings_[p], [&](QWidget* w) { return inFrame.contains(w); });
      delete f;
    }
    frames_[p].clear();
  }
  cells_.clear();
  values_.clear();
}

void YearColumnScreen::buildFrames() {
  const StatementDef& def = *set_.def;
  clearFrames();
  cells_.assign(cols_.count(), Column{});
  values_.assign(cols_.count(), emptyColumn(def));
  for (int k = 0; k < cols_.count(); ++k) {
    cells_[k].amounts.assign(def.items.size(), nullptr);
    cells_[k].totals.assign(def.totals.size(), nullptr);
    if (cols_.hasPercent(k)) cells_[k].percents.assign(def.items.size(), nullptr);
  }
  for (int p = 0; p < kPages; ++p) {
    frames_[p].assign(cols_.frameCount(), nullptr);
    // A new company's frames 0 to 2 are never shown, so they are not made.
    for (int i = cols_.firstShownFrame(); i < cols_.frameCount(); ++i) frames_[p][i] = buildFrame(p, i);
    scrolls_[p]->setRange(0, cols_.scrollMaximum());
    scrolls_[p]->setPageStep(YearColumns::kVisibleFrames);
    scrolls_[p]->setValue(0);
    scrolls_[p]->setEnabled(cols_.scrollMaximum() > 0);
    // The bar spans the columns in view, no more: its slider then shows how many of them there are.
    scrolls_[p]->setFixedWidth(std::min(cols_.shownFrames(), YearColumns::kVisibleFrames) * kFrameWidth);
    placeFrames(p);
    for (QFrame* f : frames_[p])
      if (f) f->show();
    keepHeadings(p);
  }
}

void YearColumnScreen::keepHeadings(int p) {
  const int top = lines_[p]->verticalScrollBar()->value();
  for (QWidget* w : headings_[p]) {
    w->move(w->x(), w->property("baseY").toInt() + top);
    w->raise();
  }
}

QFrame* YearColumnScreen::buildFrame(int p, int i) {
  const StatementDef& def = *set_.def;
  const bool amountFrame = i == 0 || i % 2 == 1;
  const int k = amountFrame ? (i + 1) / 2 : i / 2;
  auto* f = new QFrame(areas_[p]);
  f->setObjectName(QStringLiteral("FraY%1_%2").arg(p + 1).arg(i));
  f->setFrameShape(QFrame::NoFrame);
  f->resize(kFrameWidth, areas_[p]->height());
  Column& col = cells_[k];

  auto* head = new QLabel(f);
  head->setGeometry(1, 0, kFrameWidth - 2, kHeadingHeight);
  head->setAlignment(Qt::AlignCenter);
  if (amountFrame) {
    head->setObjectName(QStringLiteral("LblColHead_%1").arg(15 * p + k));
    head->setText(QString::fromStdString(core::columnHeading(k)));
    head->setWordWrap(true);
    QFont small = head->font();
    small.setPointSizeF(std::max(kSmallestCaptionPoints, small.pointSizeF() * 0.8));
    head->setFont(small);
    auto* year = new QLabel(yearLabelText(k), f);
    year->setObjectName(QStringLiteral("LblYear_%1").arg(15 * p + k));
    year->setGeometry(1, kHeadingHeight, kFrameWidth - 2, 20);
    year->setAlignment(Qt::AlignCenter);
    col.yearLabels[p] = year;
    makeHeading(year, kHeadingHeight, &headings_[p]);
  } else {
    // Two lines, over the year label's place too: what the cells hold depends on
    // the calculation mode (describePercentages).
    head->setObjectName(QStringLiteral("LblPerHead_%1").arg(15 * p + k));
    head->setGeometry(1, 0, kFrameWidth - 2, kHeaderHeight - 2);
    head->setWordWrap(true);
    col.percentHeads[p] = head;
  }
  makeHeading(head, 0, &headings_[p]);

  const std::vector<int>& tops = lineTops_[p];
  for (std::size_t n = 0; n < def.pages[p].size(); ++n) {
    const PageLine& line = def.pages[p][n];
    // A row grown for a long caption keeps its cell in the middle.
    const int y = tops[n] + (tops[n + 1] - tops[n] - kLineHeight) / 2;
    if (line.kind == PageLine::Kind::Item) {
      const ItemDef& it = def.items[line.index];
      auto* e = new QLineEdit(f);
      e->setGeometry(2, y + 1, kFrameWidth - 4, kLineHeight - 2);
      e->setAlignment(Qt::AlignRight);
      const int item = line.index;
      entry::CellOptions o;
      if (amountFrame) {
        e->setObjectName(QStringLiteral("Txt%1_%2").arg(QString::fromStdString(it.name)).arg(k));
        o.rules = entry::kAmountCell;
        o.formatWhen = [this] { return loaded_; };
        if (it.leaveFormat == CellFormat::AmountNoLeadingZero)
          o.format = [](double v) { return QString::fromStdString(core::formatAmountNoLeadingZero(v)); };
        connect(e, &QLineEdit::textChanged, this, [this, item, k](const QString& t) { amountChanged(item, k, t); });
        if (it.carriedFrom >= 0) e->installEventFilter(this);
        col.amounts[item] = e;
      } else {
        e->setObjectName(QStringLiteral("Per%1_%2").arg(QString::fromStdString(it.name)).arg(k));
        o.rules = entry::kPercentCell;
        // Only what the user types projects; percentages written by the screen do not.
        connect(e, &QLineEdit::textEdited, this, [this, item, k] { percentEdited(item, k); });
        // A typed percentage shows two decimals once left, as a computed one does.
        o.onLeft = [this, e](const QString& text) {
          if (loaded_ && !text.trimmed().isEmpty())
            setCellText(e, QString::fromStdString(core::formatAmount(core::textToNumber(text.toStdString()))));
        };
        col.percents[item] = e;
      }
      connect(e, &QLineEdit::textEdited, this, [this, e] {
        if (editFlag_ || newEntry_) unsaved_ = true;
        markFilled(e, false);
      });
      o.onMoveKey = [this, item, k, amountFrame](int key) { return moveKey(item, k, !amountFrame, key); };
      entry::CellBehaviour::attach(e, std::move(o));
    } else if (line.kind == PageLine::Kind::Total && amountFrame) {
      auto* l = new QLabel(QString::fromStdString(values_[k].totalTexts[line.index]), f);
      l->setObjectName(QStringLiteral("%1_%2").arg(QString::fromStdString(def.totals[line.index].label)).arg(k));
      l->setGeometry(2, y + 1, kFrameWidth - 6, kLineHeight - 2);
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      col.totals[line.index] = l;
    }
  }
  return f;
}

void YearColumnScreen::placeFrames(int p) {
  const int v = scrolls_[p]->value();
  for (int i = 0; i < static_cast<int>(frames_[p].size()); ++i)
    if (frames_[p][i]) frames_[p][i]->move(cols_.frameSlot(i, v) * kFrameWidth, 0);
}

}  // namespace fc::input
