#pragma once
// The question a data screen asks when it closes with changes typed since
// they were loaded or saved, and the keys that close such a screen.
#include <functional>

class QWidget;

namespace fc::entry {

struct AppContext;

// Asks "Save changes?": Yes saves, No drops the changes, Cancel keeps the
// screen open. Returns true when the screen may close. leaveTo, when given,
// takes the focus first, so that a sum still being typed counts, as on Save;
// when the screen stays, the focus goes back where it was.
bool closeAfterAskingToSave(AppContext& ctx, QWidget* leaveTo, const std::function<bool()>& save);

// Escape closes the screen as its Close button does, asking the same question.
void closeOnEscape(QWidget* screen);

}  // namespace fc::entry
