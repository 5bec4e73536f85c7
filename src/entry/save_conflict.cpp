/*
 * Repeats the save for as long as the user answers Overwrite to a conflict. It then reports
 * whether the save went through, the screen reloaded, or the figures were kept.
 */
#include "entry/save_conflict.h"

#include "data/row_versions.h"
#include "entry/app_context.h"
#include "entry/messages.h"

namespace fc::entry {

SaveOutcome saveAskingOnConflict(AppContext& ctx, const QString& title, data::SaveGuard& guard,
                                 const std::function<void()>& save, const std::function<void()>& reload) {
  for (;;) {
    try {
      save();
      return SaveOutcome::Saved;
    } catch (const data::SaveConflict& c) {
      // The save's transaction has ended: no one waits while the user reads.
      guard.overwrite = false;
      const MsgAnswer answer = ctx.messages->saveConflict(c.message(), title);
      if (answer == MsgAnswer::Overwrite) {
        guard.overwrite = true;
        continue;
      }
      if (answer != MsgAnswer::Reload) return SaveOutcome::Kept;
      reload();
      return SaveOutcome::Reloaded;
    }
  }
}

}  // namespace fc::entry
