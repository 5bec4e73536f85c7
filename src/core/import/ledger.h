#pragma once
// One ledger of the client's books as an export gives it, and what reading
// an export can go wrong with. Amounts are in rupees with debits positive and
// credits negative, whatever convention the file wrote them in.
#include <stdexcept>
#include <string>
#include <vector>

namespace fc::core::import {

struct LedgerBalance {
  std::string name;
  std::string group;    // the group the ledger sits under
  std::string primary;  // the package's primary group its chain ends in; empty when not known
  double opening = 0;
  double closing = 0;
  // False where the export gives only the trial balance's figure of a stock
  // (its opening): the closing stock must then be given.
  bool closingKnown = true;
};

struct LedgerFile {
  std::vector<LedgerBalance> ledgers;
  std::vector<std::string> warnings;  // read, but worth telling the user
};

// A file refused: the message says why, in words for the user.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Larger files are refused before they are read: a year's export of a big
// client is a few megabytes.
inline constexpr long long kMaxImportBytes = 32LL * 1024 * 1024;

}  // namespace fc::core::import
