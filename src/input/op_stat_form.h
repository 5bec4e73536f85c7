#pragma once
// FrmOpStat: the operating statement on the yearly input screen.
class QWidget;

namespace fc::entry {
struct AppContext;
}

namespace fc::input {

QWidget* createOpStat(entry::AppContext& ctx);

}  // namespace fc::input
