#pragma once
// Answers message boxes from a script and records every one asked, so that no
// test ever waits on a modal dialog.
#include <QList>
#include <QStringList>

#include "entry/messages.h"

namespace fc::test {

class ScriptedMessages : public entry::Messages {
 public:
  entry::MsgAnswer show(const entry::Message& m) override {
    asked.append(m);
    if (!answers.isEmpty()) return answers.takeFirst();
    // Unscripted, a screen closing with unsaved changes drops them, as it did
    // before it asked.
    if (m.buttons == entry::MsgButtons::YesNoCancel) return entry::MsgAnswer::No;
    return m.buttons == entry::MsgButtons::YesNo ? entry::MsgAnswer::Yes : entry::MsgAnswer::Ok;
  }
  QStringList texts() const {
    QStringList t;
    for (const auto& m : asked) t << m.text;
    return t;
  }
  entry::Message last() const { return asked.isEmpty() ? entry::Message{} : asked.last(); }
  void clear() { asked.clear(); }

  QList<entry::Message> asked;
  QList<entry::MsgAnswer> answers;  // taken in order; Yes/Ok (No to a Yes/No/Cancel) when it runs out
};

}  // namespace fc::test
