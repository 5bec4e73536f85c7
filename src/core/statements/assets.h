#pragma once
// The assets of the balance sheet (Form III continued): current assets, fixed
// assets, other non-current assets and intangibles, with the figures of the
// bank's analysis computed against the liabilities stored for the same year.
#include "core/figure_key.h"
#include "core/statements/statement_def.h"

namespace fc::core::statements {

const StatementDef& assets();

}  // namespace fc::core::statements

// The figures of the assets, as ASSETS stores them.
namespace fc::core::ASSETS {

struct Table {
  static constexpr std::string_view name = "ASSETS";
  static constexpr auto columns = std::to_array<std::string_view>(
      {"cbbalance",   "Govern",       "FixedDep",    "Receivables", "eReceivables", "InDef",       "RawImp",
       "RawInd",      "StkInPro",     "FinGoods",    "SpImp",       "SpInd",        "AdvSup",      "AdvPay",
       "OthCAssets1", "OthCAssets2",  "OthCAssets3", "OthCAssets4", "GrsBlock",     "Depr",        "InvSubCD",
       "InvOthers",   "Adv2Sup",      "DefRec",      "Others1",     "Others2",      "Others3",     "Others4",
       "NonCon",      "NonCurAssets", "IntAssets",   "totcassets",  "netwcap",      "Investments", "inventory",
       "raw",         "NetBlock",     "NInv",        "totncassets", "totassets",    "tannetworth", "cratio",
       "tolbytnw",    "ttlbytnw"});
};
using Key = FigureKey<Table>;

inline constexpr Key cbbalance{"cbbalance"};
inline constexpr Key Govern{"Govern"};
inline constexpr Key FixedDep{"FixedDep"};
inline constexpr Key Receivables{"Receivables"};
inline constexpr Key eReceivables{"eReceivables"};
inline constexpr Key InDef{"InDef"};
inline constexpr Key RawImp{"RawImp"};
inline constexpr Key RawInd{"RawInd"};
inline constexpr Key StkInPro{"StkInPro"};
inline constexpr Key FinGoods{"FinGoods"};
inline constexpr Key SpImp{"SpImp"};
inline constexpr Key SpInd{"SpInd"};
inline constexpr Key AdvSup{"AdvSup"};
inline constexpr Key AdvPay{"AdvPay"};
inline constexpr Key OthCAssets1{"OthCAssets1"};
inline constexpr Key OthCAssets2{"OthCAssets2"};
inline constexpr Key OthCAssets3{"OthCAssets3"};
inline constexpr Key OthCAssets4{"OthCAssets4"};
inline constexpr Key GrsBlock{"GrsBlock"};
inline constexpr Key Depr{"Depr"};
inline constexpr Key InvSubCD{"InvSubCD"};
inline constexpr Key InvOthers{"InvOthers"};
inline constexpr Key Adv2Sup{"Adv2Sup"};
inline constexpr Key DefRec{"DefRec"};
inline constexpr Key Others1{"Others1"};
inline constexpr Key Others2{"Others2"};
inline constexpr Key Others3{"Others3"};
inline constexpr Key Others4{"Others4"};
inline constexpr Key NonCon{"NonCon"};
inline constexpr Key NonCurAssets{"NonCurAssets"};
inline constexpr Key IntAssets{"IntAssets"};
inline constexpr Key totcassets{"totcassets"};    // TOTAL CURRENT ASSETS
inline constexpr Key netwcap{"netwcap"};          // NET WORKING CAPITAL
inline constexpr Key Investments{"Investments"};  // Investments (other than long term)
inline constexpr Key inventory{"inventory"};      // Inventory
inline constexpr Key raw{"raw"};  // Raw materials(including stores & other items used in the process of manufacture)
inline constexpr Key NetBlock{"NetBlock"};  // NET BLOCK
inline constexpr Key NInv{"NInv"};          // Investments/book debts/ advances/deposits which are not Current Assets
inline constexpr Key totncassets{"totncassets"};  // TOTAL OTHER NON-CURR. ASSETS
inline constexpr Key totassets{"totassets"};      // TOTAL ASSETS
inline constexpr Key tannetworth{"tannetworth"};  // TANGIBLE NET WORTH
inline constexpr Key cratio{"cratio"};            // Current Ratio
inline constexpr Key tolbytnw{"tolbytnw"};        // Total Outside Liabilities / Tangible Net Worth
inline constexpr Key ttlbytnw{"ttlbytnw"};        // Total Term Liabilities / Tangible Net Worth

}  // namespace fc::core::ASSETS
