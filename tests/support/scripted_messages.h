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
    // A save that met another user's changes keeps the screen as it is.
    if (m.buttons == entry::MsgButtons::ReloadOverwriteCancel) return entry::MsgAnswer::Cancel;
    return m.buttons == entry::MsgButtons::YesNo ? entry::MsgAnswer::Yes : entry::MsgAnswer::Ok;
  }
  QStringList texts() const {
    QStringList t;
    for (const auto& m : asked) t << m.text;
    return t;
  }
  entry::Message last() const { return asked.isEmpty() ? entry::Message{} : asked.last(); }
  void clear() { asked.clear(); }

  // A choice of years: recorded, answered from `yearAnswers` in order, and
  // with every year offered once they run out.
  std::optional<std::vector<int>> chooseYears(const entry::YearChoice& c) override {
    yearChoices.append(c);
    if (!yearAnswers.isEmpty()) return yearAnswers.takeFirst();
    return c.years;
  }

  QList<entry::Message> asked;
  QList<entry::MsgAnswer> answers;  // taken in order; Yes/Ok (No to a Yes/No/Cancel) when it runs out
  QList<entry::YearChoice> yearChoices;
  QList<std::optional<std::vector<int>>> yearAnswers;  // nothing: cancelled
};

}  // namespace fc::test
