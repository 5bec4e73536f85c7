#include "reports/engine/report_data.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>
#include <algorithm>

#include "core/report/selection_formula.h"
#include "data/report_database.h"
#include "data/schema.h"
#include "reports/engine/table_records.h"

namespace fc::reports {

namespace {

bool isReportTable(const QString& name) {
  for (const data::ReportCopy& c : data::reportDatabaseTables())
    if (name.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0) return true;
  return false;
}

double yearKey(const core::Record& r, const QString& column) {
  return r.number(column.toStdString());
}

}  // namespace

DataLoad loadReportData(const ReportTemplate& t, const QString& reportDatabasePath, const QString& selectionFormula) {
  std::string why;
  const std::optional<core::SelectionFormula> formula =
      core::parseSelectionFormula(selectionFormula.toStdString(), &why);
  if (!formula)
    return {std::nullopt, QStringLiteral("The record selection formula cannot be read: %1.\n%2")
                              .arg(QString::fromStdString(why), selectionFormula)};
  for (const core::Comparison& c : formula->terms) {
    const QString table = QString::fromStdString(c.table);
    const data::TableDef* def = data::findTable(table);
    if (!def || !isReportTable(table))
      return {std::nullopt,
              QStringLiteral(
                  "The record selection formula names the table \"%1\", which the report database does not hold.")
                  .arg(table)};
    if (!data::findColumn(*def, QString::fromStdString(c.column)))
      return {std::nullopt,
              QStringLiteral("The record selection formula names the field \"%1.%2\", which does not exist.")
                  .arg(table, QString::fromStdString(c.column))};
  }
  if (!QFileInfo::exists(reportDatabasePath))
    return {std::nullopt, QStringLiteral("The report database \"%1\" is missing. Run the report again from its form.")
                              .arg(reportDatabasePath)};

  DataLoad out;
  {
    std::optional<ReportReadSession> own;
    ReportReadSession* session = ReportReadSession::serving(reportDatabasePath);
    if (!session) session = &own.emplace(reportDatabasePath);
    {
      QString error;
      std::vector<core::Record> companies;
      if (const std::vector<core::Record>* rows = session->table(QStringLiteral("CMPINFO"), &error))
        for (const core::Record& r : *rows)
          if (core::passes(*formula, "CMPINFO", r)) companies.push_back(r);
      std::vector<std::vector<core::Record>> tables;
      for (const TemplateTable& tt : t.tables) {
        std::vector<core::Record> kept;
        const std::string table = tt.name.toStdString();
        if (error.isEmpty())
          if (const std::vector<core::Record>* rows = session->table(tt.name, &error))
            for (const core::Record& r : *rows)
              if (core::passes(*formula, table, r)) kept.push_back(r);
        tables.push_back(std::move(kept));
      }
      if (!error.isEmpty()) {
        out.error = error;
      } else {
        auto companyOf = [&](double cmpno) -> const core::Record* {
          for (const core::Record& c : companies)
            if (c.number("cmpno") == cmpno) return &c;
          return nullptr;
        };
        ReportData data;
        std::vector<core::Record>& driving = tables[0];
        const QString drivingYear = t.tables[0].yearColumn;
        std::stable_sort(driving.begin(), driving.end(), [&](const core::Record& a, const core::Record& b) {
          return yearKey(a, drivingYear) < yearKey(b, drivingYear);
        });
        for (const core::Record& row : driving) {
          const core::Record* company = companyOf(row.number("cmpno"));
          if (!company) continue;  // the company row did not pass the selection
          if (data.columns.empty()) data.company = *company;
          ReportColumn column;
          column.records[t.tables[0].name.toLower()] = row;
          for (std::size_t i = 1; i < t.tables.size(); ++i) {
            for (const core::Record& other : tables[i]) {
              if (other.number("cmpno") == row.number("cmpno") &&
                  yearKey(other, t.tables[i].yearColumn) == yearKey(row, drivingYear)) {
                column.records[t.tables[i].name.toLower()] = other;
                break;
              }
            }
          }
          column.records[QStringLiteral("cmpinfo")] = *company;
          data.columns.push_back(std::move(column));
        }
        out.data = std::move(data);
      }
    }
  }
  return out;
}

namespace {
thread_local ReportReadSession* servingSession = nullptr;
}

ReportReadSession::ReportReadSession(QString reportDatabasePath)
    : path_(std::move(reportDatabasePath)),
      connection_(QStringLiteral("report-read-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      previous_(servingSession) {
  servingSession = this;
}

ReportReadSession::~ReportReadSession() {
  servingSession = previous_;
  if (opened_) {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
}

ReportReadSession* ReportReadSession::serving(const QString& reportDatabasePath) {
  for (ReportReadSession* s = servingSession; s; s = s->previous_)
    if (s->path_ == reportDatabasePath) return s;
  return nullptr;
}

const std::vector<core::Record>* ReportReadSession::table(const QString& name, QString* error) {
  const auto kept = tables_.find(name.toLower());
  if (kept != tables_.end()) return &kept->second;
  if (!opened_) {
    opened_ = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
  }
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!db.isOpen()) {
    *error = QStringLiteral("The report database cannot be opened: %1").arg(db.lastError().text());
    return nullptr;
  }
  std::vector<core::Record> rows =
      readTableRecords(db, name, QStringLiteral("Run the report again from its form."), error);
  if (!error->isEmpty()) return nullptr;
  return &tables_.emplace(name.toLower(), std::move(rows)).first->second;
}

core::Value fieldValue(const ReportTemplate& t, const ReportData& d, const ReportColumn& c, std::string_view name) {
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  const int dot = static_cast<int>(n.indexOf(QLatin1Char('.')));
  if (dot > 0) {
    const auto it = c.records.find(n.left(dot).toLower());
    if (it == c.records.end()) return {};
    return it->second.value(n.mid(dot + 1).toStdString());
  }
  for (const TemplateTable& tt : t.tables) {
    const data::TableDef* def = data::findTable(tt.name);
    if (def && data::findColumn(*def, n)) {
      const auto it = c.records.find(tt.name.toLower());
      return it == c.records.end() ? core::Value{} : it->second.value(name);
    }
  }
  return d.company.value(name);
}

}  // namespace fc::reports
