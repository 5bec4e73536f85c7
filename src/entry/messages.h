#pragma once
// Every message box of the program is asked of this service, so that tests can
// answer them and record what was asked.
#include <QString>

namespace fc::entry {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct Message {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
};

class Messages {
 public:
  virtual ~Messages() = default;
  virtual MsgAnswer show(const Message& m) = 0;

  MsgAnswer ok(const QString& text, const QString& title, MsgIcon icon) {
    return show({text, title, icon, MsgButtons::Ok});
  }
  bool yes(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question) {
    return show({text, title, icon, MsgButtons::YesNo}) == MsgAnswer::Yes;
  }
};

}  // namespace fc::entry
