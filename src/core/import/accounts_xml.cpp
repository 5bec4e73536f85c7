#include "core/import/accounts_xml.h"

#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "core/import/amount_text.h"
#include "core/import/primary_groups.h"
#include "core/import/text_decoding.h"
#include "core/import/trial_balance_groups.h"

namespace fc::core::import {

namespace {

// The package writes ledger balances credit positive, debits negative.
constexpr bool kPlainIsDebit = false;

std::string text(const QString& s) {
  return s.trimmed().toStdString();
}

double amountOf(const QString& s, const std::string& ledger, const char* what) {
  const std::optional<AmountText> a = parseAmount(text(s));
  if (!a) throw ReadError("The " + std::string(what) + " of \"" + ledger + "\" is not an amount: \"" + text(s) + "\"");
  return a->debitPositive(kPlainIsDebit);
}

// The texts of the first element of each name at any depth within the current
// element (NAME may sit in NAME.LIST, amounts in their own wrappers); the
// reader ends on the element's end.
std::map<QString, QString> childTexts(QXmlStreamReader& x) {
  std::map<QString, QString> found;
  std::set<QString> done;  // a name whose first element has ended
  int depth = 1;
  QString current;
  while (depth > 0 && !x.atEnd()) {
    switch (x.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        current = x.name().toString().toUpper();
        break;
      case QXmlStreamReader::Characters:
        // A text may come in several pieces (CDATA sections, references).
        if (!current.isEmpty() && !done.count(current)) found[current] += x.text();
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        done.insert(x.name().toString().toUpper());
        current.clear();
        break;
      case QXmlStreamReader::DTD:
      case QXmlStreamReader::EntityReference:
        throw ReadError("The file declares a document type or entities, which an export of the accounts never does.");
      default:
        break;
    }
  }
  return found;
}

// attribute: the element's NAME attribute, taken before its children are read.
QString nameOf(const QString& attribute, const std::map<QString, QString>& children) {
  if (!attribute.trimmed().isEmpty()) return attribute;
  const auto it = children.find(QStringLiteral("NAME"));
  return it == children.end() ? QString() : it->second;
}

QString valueOf(const std::map<QString, QString>& children, const char* name) {
  const auto it = children.find(QLatin1String(name));
  return it == children.end() ? QString() : it->second;
}

struct Parsed {
  std::vector<LedgerBalance> ledgers;
  std::map<std::string, std::string> groupParents;
  std::vector<DisplayRow> displayRows;
};

// The primary group a group's chain ends in; empty when it leads nowhere known.
std::string primaryOf(const std::string& group, const std::map<std::string, std::string>& parents) {
  std::string g = group;
  std::set<std::string> seen;
  while (!g.empty() && seen.insert(g).second) {
    std::string p = primaryGroup(g);
    if (!p.empty()) return p;
    const auto it = parents.find(g);
    if (it == parents.end()) return {};
    g = it->second;
  }
  return {};
}

// The text was decoded as UTF-8 or UTF-16; a file that says it is in another
// encoding was written by something else, and its names would be read wrong.
void checkDeclaredEncoding(const QXmlStreamReader& x) {
  const QString enc = x.documentEncoding().toString().toLower();
  if (!enc.isEmpty() && enc != QLatin1String("utf-8") && enc != QLatin1String("utf-16") &&
      enc != QLatin1String("us-ascii") && enc != QLatin1String("ascii"))
    throw ReadError("The file says it is in " + enc.toStdString() +
                    ", an encoding the accounts do not export. Export it again as UTF-8 or Unicode.");
}

void readElements(QXmlStreamReader& x, Parsed& p) {
  std::optional<std::string> pendingName;
  while (!x.atEnd()) {
    const QXmlStreamReader::TokenType t = x.readNext();
    if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
      throw ReadError("The file declares a document type or entities, which an export of the accounts never does.");
    if (t != QXmlStreamReader::StartElement) continue;
    const QString tag = x.name().toString().toUpper();
    const QString nameAttribute = x.attributes().value(QStringLiteral("NAME")).toString();
    if (tag == QLatin1String("LEDGER")) {
      const auto children = childTexts(x);
      LedgerBalance l;
      l.name = text(nameOf(nameAttribute, children));
      if (l.name.empty()) continue;
      l.group = text(valueOf(children, "PARENT"));
      l.opening = amountOf(valueOf(children, "OPENINGBALANCE"), l.name, "opening balance");
      l.closing = amountOf(valueOf(children, "CLOSINGBALANCE"), l.name, "closing balance");
      p.ledgers.push_back(std::move(l));
    } else if (tag == QLatin1String("GROUP")) {
      const auto children = childTexts(x);
      const std::string name = text(nameOf(nameAttribute, children));
      if (!name.empty()) p.groupParents[name] = text(valueOf(children, "PARENT"));
    } else if (tag == QLatin1String("DSPACCNAME")) {
      const auto children = childTexts(x);
      QString n = valueOf(children, "DSPDISPNAME");
      pendingName = text(n);
    } else if (tag == QLatin1String("DSPACCINFO")) {
      const auto children = childTexts(x);
      if (!pendingName) throw ReadError("The trial balance has amounts (DSPACCINFO) without a name before them.");
      DisplayRow r;
      r.name = *pendingName;
      const double dr = amountOf(valueOf(children, "DSPCLDRAMTA"), r.name, "debit");
      const double cr = amountOf(valueOf(children, "DSPCLCRAMTA"), r.name, "credit");
      // The report writes debits negative in their own column: the column tells the side.
      r.balance = std::fabs(dr) - std::fabs(cr);
      p.displayRows.push_back(std::move(r));
      pendingName.reset();
    }
  }
}

}  // namespace

LedgerFile readAccountsXml(const QByteArray& bytes) {
  const QString textOfFile = decodeExportText(bytes);
  QXmlStreamReader x(textOfFile);
  Parsed p;
  bool envelope = false;
  // The root first: a file of some other program is named as such.
  while (!x.atEnd() && !envelope) {
    const QXmlStreamReader::TokenType t = x.readNext();
    if (t == QXmlStreamReader::DTD)
      throw ReadError("The file declares a document type or entities, which an export of the accounts never does.");
    if (t == QXmlStreamReader::StartDocument) checkDeclaredEncoding(x);
    if (t == QXmlStreamReader::StartElement) {
      if (x.name().compare(QLatin1String("ENVELOPE"), Qt::CaseInsensitive) != 0)
        throw ReadError("The XML file is not an export of the accounts: its root is <" +
                        x.name().toString().toStdString() + ">, not <ENVELOPE>.");
      envelope = true;
    }
  }
  if (envelope) readElements(x, p);
  if (x.hasError())
    throw ReadError("The XML is broken at line " + std::to_string(x.lineNumber()) + ", column " +
                    std::to_string(x.columnNumber()) + ": " + x.errorString().toStdString());
  if (!envelope) throw ReadError("The file holds no XML element.");

  LedgerFile out;
  if (!p.displayRows.empty()) {
    out = ledgersOfDisplay(p.displayRows);
    if (!p.ledgers.empty()) out.warnings.push_back("The file also holds ledger masters; the trial balance is read.");
    return out;
  }
  if (p.ledgers.empty()) throw ReadError("The export holds no ledgers.");
  for (LedgerBalance& l : p.ledgers) l.primary = primaryOf(l.group, p.groupParents);
  out.ledgers = std::move(p.ledgers);
  return out;
}

}  // namespace fc::core::import
