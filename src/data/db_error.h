#pragma once
#include <QString>
#include <stdexcept>

namespace fc::data {

// Raised by the data layer when a statement fails; the text is fit to show a user
// (it names the table or file, never the connection password).
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace fc::data
