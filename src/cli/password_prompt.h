#pragma once
// Asking for a database server's password on the terminal.
#include <QString>
#include <optional>

namespace fc::cli {

// Reads a password from the terminal with echo off, after telling `prompt` on
// the error stream; nothing when the program's input is not a terminal (a
// script must use the password file or PGPASSWORD) or nothing was typed.
std::optional<QString> askPassword(const QString& prompt);

}  // namespace fc::cli
