#pragma once
// FrmLiabilities: the liabilities on the yearly input screen.
class QWidget;

namespace fc::entry {
struct AppContext;
}

namespace fc::input {

QWidget* createLiabilities(entry::AppContext& ctx);

}  // namespace fc::input
