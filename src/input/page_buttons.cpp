/*
 * Builds each page's Next and Back buttons and keeps them in four fixed slots, so showFor can show
 * or hide them by the pages they join. addRow must have run for all three pages before showFor,
 * because showFor uses every slot.
 */
#include "input/page_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "entry/command_buttons.h"

namespace fc::input {

QHBoxLayout* PageButtons::addRow(int p, QWidget* page, const std::function<void(int)>& show) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto add = [&](int slot, const char* name, const QString& caption, int to) {
    auto* b = entry::commandButton(caption, QLatin1String(name), page);
    // The lambda copies show and to, so a click still works after addRow returns. The button is
    // the connection's context, so the connection ends with the button.
    QObject::connect(b, &QPushButton::clicked, b, [show, to] { show(to); });
    b->setVisible(false);
    buttons_[slot] = b;
    row->addWidget(b);
  };
  // Back is added before Next on page 1, which puts it to the left of Next in the row.
  if (p == 1) add(1, "CmdB2", QStringLiteral("<< Back"), 0);
  if (p == 0) add(0, "CmdN1", QStringLiteral("Next >>"), 1);
  if (p == 1) add(2, "CmdN2", QStringLiteral("Next >>"), 2);
  if (p == 2) add(3, "CmdB3", QStringLiteral("<< Back"), 1);
  return row;
}

void PageButtons::showFor(bool second, bool third) {
  buttons_[0]->setVisible(second);
  buttons_[1]->setVisible(second);
  buttons_[2]->setVisible(third);
  buttons_[3]->setVisible(third);
}

}  // namespace fc::input
