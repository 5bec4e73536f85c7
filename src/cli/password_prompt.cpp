/*
 * Reads a password typed at the terminal with echo turned off, and gives nothing in a
 * non-interactive run.
 */
#include "cli/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace fc::cli {

std::optional<QString> askPassword(const QString& prompt) {
  if (!isatty(STDIN_FILENO)) return std::nullopt;
  std::fputs(prompt.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  termios before{};
  // Echo is turned off, and later restored, only when the terminal settings could be read.
  // Otherwise the typed text echoes.
  const bool quiet = tcgetattr(STDIN_FILENO, &before) == 0;
  if (quiet) {
    termios silent = before;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH discards input that was typed before the prompt appeared.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
  }
  std::string typed;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) typed.push_back(static_cast<char>(c));
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
  // Ends the prompt's line, since the user's Enter was not echoed.
  std::fputs("\n", stderr);
  if (typed.empty()) return std::nullopt;
  return QString::fromLocal8Bit(typed.data(), static_cast<qsizetype>(typed.size()));
}

}  // namespace fc::cli
