#pragma once
// Every message box of the program is asked of this service, so that tests can
// answer them and record what was asked; so is the choice of years to act on.
#include <QString>
#include <optional>
#include <vector>

namespace fc::entry {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, YesNoCancel, ReloadOverwriteCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel, Reload, Overwrite };

struct Message {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
};

// A choice of years, each ticked or not; every year is ticked to begin with.
struct YearChoice {
  QString text;
  QString title;
  std::vector<int> years;  // financial years, by the calendar year they begin in
  QString formName;        // the dialog's control name, e.g. "FrmLoanFillYears"
};

class Messages {
 public:
  virtual ~Messages() = default;
  virtual MsgAnswer show(const Message& m) = 0;
  // The years ticked, in the order offered (never none); nothing when cancelled.
  virtual std::optional<std::vector<int>> chooseYears(const YearChoice& c) = 0;
  // Asks for a password, shown as dots and kept by the caller in memory only;
  // nothing when the user cancels or where no one can answer.
  virtual std::optional<QString> password(const QString& /*text*/, const QString& /*title*/) { return std::nullopt; }

  MsgAnswer ok(const QString& text, const QString& title, MsgIcon icon) {
    return show({text, title, icon, MsgButtons::Ok});
  }
  bool yes(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question) {
    return show({text, title, icon, MsgButtons::YesNo}) == MsgAnswer::Yes;
  }
  // A save of a screen's figures failed as a whole; nothing stored has changed.
  void figuresNotSaved(const QString& reason, const QString& title) {
    ok(QStringLiteral("The figures could not be saved; the stored figures are unchanged.\n\n%1").arg(reason), title,
       MsgIcon::Critical);
  }
  // Another user saved the figures after this screen read them; `changed`
  // says who and when. Reload reads them again (the changes typed here are
  // dropped), Overwrite saves these over them, Cancel keeps the screen and its
  // figures unsaved.
  MsgAnswer saveConflict(const QString& changed, const QString& title) {
    return show({changed + QStringLiteral("\n\nReload shows their figures (your changes here are dropped); Overwrite "
                                          "saves yours over theirs; Cancel keeps yours here, unsaved."),
                 title, MsgIcon::Exclamation, MsgButtons::ReloadOverwriteCancel});
  }
  // Asked as a screen with unsaved changes closes: Yes saves, No discards,
  // Cancel keeps the screen open.
  MsgAnswer saveChanges() {
    return show({QStringLiteral("Save changes?"), QStringLiteral("VELMORA's Confirmation"), MsgIcon::Question,
                 MsgButtons::YesNoCancel});
  }
};

}  // namespace fc::entry
