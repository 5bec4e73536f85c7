#pragma once
// What a screen does when its save meets figures another user saved after
// the screen read them: it asks, and reloads, overwrites or keeps its figures.
#include <QString>
#include <functional>

namespace fc::data {
struct SaveGuard;
}

namespace fc::entry {

struct AppContext;

enum class SaveOutcome { Saved, Reloaded, Kept };

// Runs `save`, which checks against `guard` and throws data::SaveConflict when
// another user changed the rows since the screen read them. The user is then
// asked: Overwrite runs `save` again over their figures, Reload runs `reload`
// (the figures typed are dropped), Cancel keeps the screen and its figures
// unsaved. Any other error of the save reaches the caller.
SaveOutcome saveAskingOnConflict(AppContext& ctx, const QString& title, data::SaveGuard& guard,
                                 const std::function<void()>& save, const std::function<void()>& reload);

}  // namespace fc::entry
