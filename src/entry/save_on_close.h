#pragma once
// The question a data screen asks when it closes with changes typed since
// they were loaded or saved.
#include <functional>

class QWidget;

namespace fc::entry {

struct AppContext;

// Asks "Save changes?": Yes saves, No drops the changes, Cancel keeps the
// screen open. Returns true when the screen may close. leaveTo, when given,
// takes the focus first, so that a sum still being typed counts, as on Save.
bool closeAfterAskingToSave(AppContext& ctx, QWidget* leaveTo, const std::function<bool()>& save);

}  // namespace fc::entry
