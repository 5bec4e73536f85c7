#pragma once
// `fincaster-cli import` and `undo-import`: a year's actual figures from the
// client's accounts, and taking the last import back.
#include <QSqlDatabase>
#include <QString>
#include <QTextStream>
#include <optional>

#include "cli/command.h"

namespace fc::cli {

struct ImportRequest {
  int cmpno = 0;
  int year = 0;
  QString file;
  QString mapFile;                       // empty: the defaults alone
  std::optional<double> closingStock;    // rupees
  std::optional<double> instalmentsDue;  // rupees of the term loans due within a year
  bool dryRun = false;
  bool replace = false;
  // Saves over figures another user wrote to the year while this import read it.
  bool overwrite = false;
};

// 0: written (or, dry, would be); 1: refused, with the reason on err.
int importYear(const QSqlDatabase& db, const ImportRequest& request, QTextStream& out, QTextStream& err);

// 0: the rows the last import replaced are back; 1: nothing to undo.
int undoImport(const QSqlDatabase& db, int cmpno, QTextStream& out, QTextStream& err);

// The command words of import and undo-import, run on the main database.
int importCommand(const data::HomeChoice& home, const Command& command);
int undoImportCommand(const data::HomeChoice& home, const Command& command);

}  // namespace fc::cli
