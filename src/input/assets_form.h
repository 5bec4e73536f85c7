#pragma once
// FrmAssets: the assets and the bank's analysis of the balance sheet on the
// yearly input screen.
class QWidget;

namespace fc::entry {
struct AppContext;
}

namespace fc::input {

QWidget* createAssets(entry::AppContext& ctx);

}  // namespace fc::input
