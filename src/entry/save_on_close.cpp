#include "entry/save_on_close.h"

#include <QWidget>

#include "entry/app_context.h"
#include "entry/messages.h"

namespace fc::entry {

bool closeAfterAskingToSave(AppContext& ctx, QWidget* leaveTo, const std::function<bool()>& save) {
  if (leaveTo) leaveTo->setFocus(Qt::OtherFocusReason);
  switch (ctx.messages->saveChanges()) {
    case MsgAnswer::Yes:
      return save();
    case MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

}  // namespace fc::entry
