// A 5,000-ledger export of ledger masters (with group masters three deep) and
// the same books as a trial-balance CSV and as an .xlsx workbook: the time to
// read the file, map every ledger by the defaults, compute the year's three statements and lay out the
// preview lines; and the import screen reading the CSV: the mapping grid
// filled, the checks and the preview shown. Prints the median, lowest and
// highest of 21 runs.
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench_screen_setup.h"
#include "bench_timing.h"
#include "core/import/import_file.h"
#include "core/import/import_preview.h"
#include "core/import/ledger_mapping.h"
#include "core/import/year_import.h"
#include "core/statements/assets.h"
#include "core/statements/liabilities.h"
#include "core/statements/operating_statement.h"
#include "input/import_form.h"

using namespace fc::core;

namespace {

// Replaces only '&' with "&amp;" and copies every other character as it is, which is enough for
// the group names here: "Duties & Taxes" is the one holding a character that XML text needs
// escaped.
std::string escaped(const char* text) {
  std::string s;
  for (const char* c = text; *c; ++c) s += *c == '&' ? std::string("&amp;") : std::string(1, *c);
  return s;
}

// Ledger count of all three files, also checked against the import's result and against the import
// screen's mapping grid row count.
constexpr int kLedgers = 5000;
// Ledger i belongs to kGroups[i % 8] in every file, so the XML, CSV and workbook describe the same
// books.
const char* kGroups[] = {"Sundry Debtors",    "Sundry Creditors", "Indirect Expenses", "Sales Accounts",
                         "Purchase Accounts", "Fixed Assets",     "Bank Accounts",     "Duties & Taxes"};

// Debits and credits alternate in equal amounts, so the books balance.
double balance(int i) {
  // Example: i = 0 gives -1000, i = 1 gives +1000, i = 2 gives -1001, i = 3 gives +1001; each
  // even/odd pair cancels, and with 5,000 (an even count) the books sum to zero, while (i / 2) %
  // 997 keeps amounts between 1000 and 1996.
  return (i % 2 == 0 ? -1 : 1) * (1000.0 + (i / 2) % 997);
}

QByteArray ledgerMasters() {
  // The export opens with a UTF-8 byte-order mark before the declaration, so the reader is timed
  // on input that carries one.
  std::string x = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ENVELOPE><BODY><IMPORTDATA><REQUESTDATA>\n";
  // Each group g gets the chain Area g under Region g under kGroups[g], putting every ledger three
  // groups below a named group.
  for (int g = 0; g < 8; ++g)
    x += "<MESSAGE><GROUP NAME=\"Area " + std::to_string(g) + "\"><PARENT>Region " + std::to_string(g) +
         "</PARENT></GROUP></MESSAGE>\n<MESSAGE><GROUP NAME=\"Region " + std::to_string(g) + "\"><PARENT>" +
         escaped(kGroups[g]) + "</PARENT></GROUP></MESSAGE>\n";
  // Closing balances are written negated relative to the CSV and workbook amounts for the same
  // ledger.
  for (int i = 0; i < kLedgers; ++i)
    x += "<MESSAGE><LEDGER NAME=\"Ledger " + std::to_string(i) + "\"><PARENT>Area " + std::to_string(i % 8) +
         "</PARENT><OPENINGBALANCE>0</OPENINGBALANCE><CLOSINGBALANCE>" + std::to_string(-balance(i)) +
         "</CLOSINGBALANCE></LEDGER></MESSAGE>\n";
  x += "</REQUESTDATA></IMPORTDATA></BODY></ENVELOPE>\n";
  return QByteArray::fromStdString(x);
}

QByteArray trialBalanceCsv() {
  std::string c = "Ledger,Group,Closing\n";
  // Ledger name and amount are quoted; group names hold no comma, so they go unquoted.
  for (int i = 0; i < kLedgers; ++i)
    c += "\"Ledger " + std::to_string(i) + "\"," + kGroups[i % 8] + ",\"" + std::to_string(balance(i)) + "\"\n";
  return QByteArray::fromStdString(c);
}

// The workbook as a spreadsheet program writes it: names in shared strings, amounts as numbers.
QByteArray trialBalanceXlsx(const QString& path) {
  const char* ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  auto add = [](std::string& to, std::initializer_list<std::string_view> pieces) {
    for (std::string_view p : pieces) to.append(p);
  };
  std::string strings, sheet;
  // Shared-string indices: 0 to 2 are the headers, 3 to 10 the eight groups, 11 + i the name of
  // ledger i; the sheet cells below refer to exactly these positions.
  add(strings, {"<sst ", ns, "><si><t>Ledger</t></si><si><t>Group</t></si><si><t>Closing</t></si>"});
  for (const char* g : kGroups) add(strings, {"<si><t>", escaped(g), "</t></si>"});
  add(sheet, {"<worksheet ", ns,
              "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
              "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"});
  for (int i = 0; i < kLedgers; ++i) {
    const std::string r = std::to_string(i + 2);
    add(strings, {"<si><t>Ledger ", std::to_string(i), "</t></si>"});
    // Example for ledger 0 on sheet row 2: A2 points at string 11 ("Ledger 0"), B2 at string 3
    // ("Sundry Debtors"), and C2 holds the number -1000 without a type, so it is read as a number.
    add(sheet, {"<row r=\"", r, "\"><c r=\"A", r, "\" t=\"s\"><v>", std::to_string(11 + i), "</v></c><c r=\"B", r,
                "\" t=\"s\"><v>", std::to_string(3 + i % 8), "</v></c><c r=\"C", r, "\"><v>",
                std::to_string(balance(i)), "</v></c></row>"});
  }
  strings += "</sst>";
  sheet += "</sheetData></worksheet>";
  // The package holds the workbook, its relationship to sheet1, the shared strings and the one
  // sheet.
  const std::pair<const char*, std::string> parts[] = {
      {"xl/workbook.xml",
       std::string("<workbook ") + ns +
           " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
           "<sheet name=\"TB\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", strings},
      {"xl/worksheets/sheet1.xml", sheet}};
  // If the archive cannot be created, an empty array is returned instead of workbook bytes.
  zipFile zip = zipOpen64(path.toLocal8Bit().constData(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return {};
  for (const auto& [name, text] : parts) {
    zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  // The finished archive is read back so every timed import works on bytes in memory, like the
  // other two formats.
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the bytes, maps every ledger by the defaults, computes the year's operating statement,
// liabilities and assets, then lays out preview lines for all three; true only when all 5,000
// ledgers were read, the import was not refused and some preview line exists.
bool importAndPreview(const QByteArray& bytes) {
  const import::LedgerFile f = import::readLedgers(bytes);
  import::YearImportInput in;
  in.year = in.cyear = 2025;
  in.closingStock = 0;
  const import::YearImport y = import::importYear(import::withDefaults(f.ledgers), in);
  size_t lines = import::previewLines(statements::operatingStatement(), nullptr, y.oprstat).size() +
                 import::previewLines(statements::liabilities(), nullptr, y.liabilities).size() +
                 import::previewLines(statements::assets(), nullptr, y.assets).size();
  return f.ledgers.size() == size_t(kLedgers) && !y.refused() && lines > 0;
}

}  // namespace

int main(int argc, char** argv) {
  ScreenBench bench(argc, argv);
  const QByteArray xml = ledgerMasters(), csv = trialBalanceCsv(),
                   xlsx = trialBalanceXlsx(bench.home.path() + QStringLiteral("/books.xlsx"));
  const Figures x = timeRuns(21, [&] { return importAndPreview(xml); });
  const Figures c = timeRuns(21, [&] { return importAndPreview(csv); });
  const Figures w = timeRuns(21, [&] { return importAndPreview(xlsx); });
  // The screen's company chooser needs a company, saved only after the in-memory timings.
  saveFifteenYearCompany(bench.ctx.db);
  const QString path = bench.home.path() + QStringLiteral("/books.csv");
  QFile file(path);
  // The import screen reads from a file, so the CSV is written into the temporary home first; a
  // short or failed write ends the bench with status 1.
  if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size()) return 1;
  file.close();
  auto* screen = static_cast<fc::input::ImportForm*>(openAndChoose(bench.ctx, fc::input::createImport));
  screen->file()->setText(path);
  // Each run rereads the same file; processing events counts layout and painting, and a run
  // succeeds only with one grid row per ledger.
  const Figures s = timeRuns(21, [&] {
    const bool read = screen->readFile();
    QApplication::processEvents();  // laid out and painted
    return read && screen->mapping()->rowCount() == kLedgers;
  });
  delete screen;
  std::printf("import and preview, %d ledgers, XML (%lld KB): median %.1f ms (low %.1f, high %.1f)\n", kLedgers,
              static_cast<long long>(xml.size() / 1024), x.median, x.low, x.high);
  std::printf("import and preview, %d ledgers, CSV (%lld KB): median %.1f ms (low %.1f, high %.1f)\n", kLedgers,
              static_cast<long long>(csv.size() / 1024), c.median, c.low, c.high);
  std::printf("import and preview, %d ledgers, XLSX (%lld KB): median %.1f ms (low %.1f, high %.1f)\n", kLedgers,
              static_cast<long long>(xlsx.size() / 1024), w.median, w.low, w.high);
  std::printf(
      "import screen reading the CSV, %d ledgers, grid, checks and preview: median %.1f ms (low %.1f, high %.1f)\n",
      kLedgers, s.median, s.low, s.high);
  return x.median < 0 || c.median < 0 || w.median < 0 || s.median < 0 ? 1 : 0;
}
