// Writes the office documents the program opens from its menus: the three
// application forms as workbooks and the order and system-requirement
// documents; run by the build.
#include <xlsxwriter.h>

#include <QDir>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes the three application forms as .xlsx workbooks with libxlsxwriter and two text documents
// as OpenDocument files with QTextDocumentWriter, into the data folder named on the command line.
// Sheet wraps one worksheet, five cell formats and a running row cursor. Each of its methods
// writes one block at `row` and then advances the cursor, so the order of calls fixes the layout
// from top to bottom. sheetOf creates a sheet and styles it. Each form function fills one sheet
// and closes its workbook, returning whether the file was written. main runs the five writers in
// turn and stops at the first failure.
struct Sheet {
  lxw_worksheet* ws;
  lxw_format* title;
  lxw_format* heading;
  lxw_format* label;
  lxw_format* field;
  lxw_format* column;
  // Zero-based index of the next free row; every method below leaves it on the first row after
  // what it wrote.
  int row = 0;

  void caption(const char* text) {
    // Columns 0 to 5 are the six columns whose widths sheetOf sets. Starting at row 0, the caption
    // fills row 0 and the next block starts at row 2, leaving one blank row.
    worksheet_merge_range(ws, row, 0, row, 5, text, title);
    row += 2;
  }
  void section(const char* text) {
    // Leaves one blank row above the heading. For example, with row at 2, the heading goes on row
    // 3 and the next block starts on row 4.
    ++row;
    worksheet_merge_range(ws, row, 0, row, 5, text, heading);
    ++row;
  }
  // A label with a bordered cell to fill in across the rest of the line.
  void ask(const char* text) {
    worksheet_write_string(ws, row, 0, text, label);
    // The empty merged range exists only to carry the field format's border across columns 1 to 5,
    // giving a single box to write in.
    worksheet_merge_range(ws, row, 1, row, 5, "", field);
    ++row;
  }
  // A table with its column heads and `lines` empty bordered lines.
  void table(const std::vector<const char*>& heads, int lines) {
    // The number of columns follows heads.size(). Forms pad their lists with "" to keep six
    // columns and a full border.
    for (size_t c = 0; c < heads.size(); ++c) worksheet_write_string(ws, row, c, heads[c], column);
    ++row;
    // For example, heads on row 10 with lines of 5 give bordered blank rows 11 to 15, and row ends
    // at 16.
    for (int l = 0; l < lines; ++l, ++row)
      for (size_t c = 0; c < heads.size(); ++c) worksheet_write_blank(ws, row, c, field);
  }
  void note(const char* text) {
    // Three merged rows give the wrapped, top-aligned label room for a long paragraph. Advancing
    // by 4 leaves one blank row below it.
    worksheet_merge_range(ws, row, 0, row + 2, 5, text, label);
    row += 4;
  }
};

// Each call adds five new formats to the workbook, so every sheet gets its own set. The brace
// initializer fills ws and the formats in declaration order, and row starts at 0.
Sheet sheetOf(lxw_workbook* wb, const char* name) {
  Sheet s{workbook_add_worksheet(wb, name), workbook_add_format(wb), workbook_add_format(wb),
          workbook_add_format(wb),          workbook_add_format(wb), workbook_add_format(wb)};
  format_set_bold(s.title);
  format_set_font_size(s.title, 14);
  format_set_align(s.title, LXW_ALIGN_CENTER);
  format_set_bold(s.heading);
  format_set_bg_color(s.heading, 0xD9E1F2);
  format_set_text_wrap(s.label);
  format_set_align(s.label, LXW_ALIGN_VERTICAL_TOP);
  format_set_border(s.field, LXW_BORDER_THIN);
  format_set_bold(s.column);
  format_set_border(s.column, LXW_BORDER_THIN);
  format_set_text_wrap(s.column);
  format_set_bg_color(s.column, 0xF2F2F2);
  // Column 0 (width 34) holds the labels and columns 1 to 5 (width 18) hold the fields, matching
  // the six-column merges in Sheet.
  worksheet_set_column(s.ws, 0, 0, 34, nullptr);
  worksheet_set_column(s.ws, 1, 5, 18, nullptr);
  worksheet_set_landscape(s.ws);
  // Fits the sheet to one page wide. A height of 0 lets it run to as many pages as it needs.
  worksheet_fit_to_pages(s.ws, 1, 0);
  return s;
}

// Shared by the credit-facilities and bio-data forms; the assets form has its own wording.
const char* kDeclaration =
    "I/We declare that the particulars given above are true and complete, and authorise the bank to verify them "
    "and to obtain reports from other banks and credit information companies.";

bool creditFacilities(const std::string& path) {
  lxw_workbook* wb = workbook_new(path.c_str());
  Sheet s = sheetOf(wb, "Application");
  s.caption("APPLICATION FOR WORKING CAPITAL / TERM LOAN CREDIT FACILITIES");
  s.section("1. Applicant");
  for (const char* q : {"Name of the applicant", "Constitution (proprietorship, partnership, company)",
                        "Date of establishment / incorporation", "Registered office address", "Factory / works address",
                        "Telephone, e-mail", "PAN", "GSTIN", "Udyam / registration number"})
    s.ask(q);
  s.section("2. Business");
  for (const char* q :
       {"Line of activity", "Products / services", "Major customers", "Major suppliers", "Number of employees"})
    s.ask(q);
  s.section("3. Proprietors / partners / directors");
  s.table({"Name", "Age", "Qualification", "Share (%)", "Experience (years)", "Net worth"}, 5);
  s.section("4. Existing banking arrangements");
  s.table({"Bank and branch", "Nature of facility", "Limit", "Outstanding on", "Amount outstanding", "Security"}, 5);
  s.section("5. Credit facilities requested");
  s.table({"Nature of facility", "Existing limit", "Limit requested", "Purpose", "Primary security", "Margin (%)"}, 5);
  s.section("6. Past performance and projections (amounts in Lacs)");
  s.table({"Year", "Net sales", "Operating profit", "Net profit", "Tangible net worth", "Current ratio"}, 6);
  s.section("7. Collateral security and guarantors");
  s.table({"Property / guarantor", "Owner", "Location", "Market value", "Encumbrance", "Remarks"}, 4);
  s.section("8. Declaration");
  s.note(kDeclaration);
  s.ask("Place and date");
  s.ask("Signature(s) with seal");
  // libxlsxwriter writes the file only when the workbook is closed, so the result of close is the
  // result of the whole form.
  return workbook_close(wb) == LXW_NO_ERROR;
}

bool bioData(const std::string& path) {
  lxw_workbook* wb = workbook_new(path.c_str());
  Sheet s = sheetOf(wb, "Bio-Data");
  s.caption("BIO-DATA OF THE APPLICANT / PROPRIETOR / PARTNER / DIRECTOR");
  s.section("1. Personal details");
  for (const char* q :
       {"Full name", "Father's / spouse's name", "Date of birth", "Residential address", "Permanent address",
        "Telephone, mobile, e-mail", "PAN", "Identity document and number", "Marital status, dependants"})
    s.ask(q);
  s.section("2. Education and experience");
  s.table({"Qualification", "Institution", "Year", "", "", ""}, 3);
  // No section comes between these two tables. The second one starts right after the first one's
  // blank lines.
  s.table({"Organisation / business", "Position", "From", "To", "Nature of work", ""}, 4);
  s.section("3. Interest in other firms and companies");
  s.table({"Firm / company", "Capacity", "Share (%)", "Bankers", "Facilities enjoyed", ""}, 4);
  s.section("4. Personal bank accounts");
  s.table({"Bank and branch", "Kind of account", "Account number", "Since", "", ""}, 3);
  s.section("5. Income");
  for (const char* q : {"Annual income (last assessment year)", "Income-tax assessed up to"}) s.ask(q);
  s.section("6. Declaration");
  s.note(kDeclaration);
  s.ask("Place and date");
  s.ask("Signature");
  // Room for the photograph beside the personal details.
  worksheet_set_column(s.ws, 7, 7, 20, nullptr);
  // Rows 3 to 10 run from the personal-details heading (row 3) through the first seven of its nine
  // questions (rows 4 to 12).
  worksheet_merge_range(s.ws, 3, 7, 10, 7, "Affix recent photograph here", s.column);
  return workbook_close(wb) == LXW_NO_ERROR;
}

bool assetsAndLiabilities(const std::string& path) {
  lxw_workbook* wb = workbook_new(path.c_str());
  Sheet s = sheetOf(wb, "Assets and liabilities");
  s.caption("STATEMENT OF ASSETS AND LIABILITIES OF GUARANTOR / APPLICANT");
  for (const char* q : {"Name", "Relationship with the borrower", "Address", "PAN", "Statement as on"}) s.ask(q);
  s.section("A. Immovable property");
  s.table({"Description", "Location / survey number", "In whose name", "Cost", "Market value", "Encumbrance"}, 4);
  s.section("B. Movable assets");
  s.table({"Kind (deposits, shares, vehicles, jewellery, others)", "Particulars", "Cost", "Market value",
           "Pledged with", ""},
          5);
  s.section("C. Liabilities");
  s.table({"Lender", "Nature of loan", "Amount borrowed", "Outstanding", "Monthly instalment", "Security given"}, 4);
  s.section("D. Guarantees given for others");
  s.table({"On behalf of", "In favour of", "Amount", "Valid till", "", ""}, 3);
  s.section("E. Net worth");
  for (const char* q : {"Total assets (A + B)", "Total liabilities (C)", "Net worth"}) s.ask(q);
  s.section("Declaration");
  s.note(
      "I declare that the above statement is true and complete, that the assets are free of any charge except as "
      "stated, and I undertake to tell the bank of any change in them.");
  s.ask("Place and date");
  s.ask("Signature");
  return workbook_close(wb) == LXW_NO_ERROR;
}

// Parses the HTML into a QTextDocument and writes it in Qt's "odf" format. The result is false if
// the file cannot be written.
bool document(const QString& path, const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  QTextDocumentWriter writer(path, "odf");
  return writer.write(&doc);
}

const char* kOrder = R"(<h1>Order Fincaster</h1>
<p>Velmora's Fincaster prepares the CMA statements a bank asks for with a working-capital proposal, with the
operating statement, balance-sheet analysis, maximum permissible bank finance, funds flow, ratios, break-even
and sensitivity analysis, charts and an EMI calculator.</p>
<h2>Order form</h2>
<table border="1" cellpadding="6" cellspacing="0" width="100%">
<tr><td width="40%">Name of the firm</td><td></td></tr>
<tr><td>Name of the CA / contact person</td><td></td></tr>
<tr><td>Membership number</td><td></td></tr>
<tr><td>Address</td><td></td></tr>
<tr><td>Telephone, e-mail</td><td></td></tr>
<tr><td>Number of computers to install on</td><td></td></tr>
<tr><td>Delivery (download link or CD)</td><td></td></tr>
<tr><td>GSTIN for the invoice</td><td></td></tr>
</table>
<p>Send the filled form to your Velmora dealer or to the sales office. The licence key is sent by e-mail when
the payment is received.</p>
<p>Date: ____________ &nbsp;&nbsp;&nbsp; Signature: ____________________</p>)";

const char* kRequirements = R"(<h1>Fincaster: system requirements</h1>
<h2>Computer</h2>
<ul>
<li>A 64-bit processor, 2 GB of memory, 200 MB of free disk space, and more for many companies.</li>
<li>A screen of at least 1024 by 768 points.</li>
<li>Windows 10 or later, or a current Linux desktop with Qt 6.</li>
</ul>
<h2>Other programs</h2>
<ul>
<li>A spreadsheet program that opens .xlsx workbooks (LibreOffice Calc, Microsoft Excel) for the application
forms and the Excel export of the prints.</li>
<li>A word processor that opens .odt documents (LibreOffice Writer, Microsoft Word) for this document and the
order form.</li>
<li>A printer, or a PDF viewer for the prints saved as PDF.</li>
</ul>
<h2>Data</h2>
<p>Everything is kept in the Data folder of the application folder, in the file VAVOR.mdb. Back it up with
Utility &gt; Backup &amp; Restore, or with <code>fincaster-cli backup FOLDER</code> from a scheduled task.</p>)";

}  // namespace

// Runs the offscreen platform unless the caller chose one, so the tool works on a build machine
// with no display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application is created before the argument check because it takes argc by reference and
  // removes the Qt options it recognises. argc then counts only the tool's own arguments.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_documents DATA-FOLDER\n");
    return 2;
  }
  const QString data = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(data + QStringLiteral("/HELP"));
  // The workbook writers take the absolute path as a std::string for the C library, while the
  // documents use the QString path directly.
  const std::string d = QDir(data).absolutePath().toStdString();
  // The && chain stops at the first failure, so the files after it are not written in that run.
  const bool ok = creditFacilities(d + "/AppForm1.xlsx") && bioData(d + "/AppForm2.xlsx") &&
                  assetsAndLiabilities(d + "/AppForm3.xlsx") &&
                  document(data + QStringLiteral("/HELP/Order.odt"), QString::fromUtf8(kOrder)) &&
                  document(data + QStringLiteral("/HELP/System Requirement.odt"), QString::fromUtf8(kRequirements));
  if (!ok) std::fprintf(stderr, "cannot write the documents in %s\n", argv[1]);
  // Exits with 0 when all five files are written, 1 on a write failure, and 2 on wrong usage, as
  // above.
  return ok ? 0 : 1;
}
