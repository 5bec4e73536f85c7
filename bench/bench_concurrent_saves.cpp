// Many users saving at once: 20 clients, each on its own connection and its
// own company, each saving 50 years of the operating statement one year a save,
// through the save the screens use (the version check included). Afterwards
// every save must be found stored; prints the saves per second.
//
//   bench_concurrent_saves [postgresql://USER@HOST[:PORT]/DB]
//
// The address may also come from FINCASTER_BENCH_DATABASE; without one the
// clients share a throw-away SQLite desk file (or the tests' server when
// FINCASTER_TEST_DATABASE names one).
#include <QApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "core/statements/operating_statement.h"
#include "data/company_table.h"
#include "data/database.h"
#include "data/database_url.h"
#include "data/row_versions.h"
#include "data/transaction.h"
#include "data/yearly_table.h"
#include "support/temp_home.h"

using namespace fc;

namespace {

constexpr int kClients = 20;
constexpr int kYears = 50;
constexpr int kFirstYear = 2001;

double figure(int client, int year, std::size_t item) {
  return 1000.0 * client + (year - kFirstYear) + 0.01 * static_cast<double>(item);
}

data::Row yearRow(int cmpno, int client, int year) {
  const auto& def = core::statements::operatingStatement();
  data::Row r;
  r.set(QStringLiteral("cmpno"), cmpno);
  r.set(QStringLiteral("year1"), year);
  r.set(QStringLiteral("AMTPER"), QStringLiteral("A"));
  for (std::size_t i = 0; i < def.items.size(); ++i)
    r.set(QString::fromStdString(def.items[i].column), figure(client, year, i));
  return r;
}

struct ClientResult {
  int saves = 0;
  QString failure;
};

// One user: reads the company's rows as a screen does, then saves year after year.
void runClient(data::ConnectionSettings settings, int client, int cmpno, ClientResult& out) {
  settings.connectionName = QStringLiteral("bench-client-%1").arg(client);
  try {
    {
      const QSqlDatabase db = data::openDatabase(settings);
      const data::YearlyTable table(db, QStringLiteral("OPRSTAT"));
      data::LoadedVersions loaded = data::versionsOfRows(table.name(), table.rows(cmpno));
      for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
        const std::vector<data::Row> rows{yearRow(cmpno, client, year)};
        data::Transaction tx(db);
        const data::VersionedSave stamp(db, loaded, data::groupsOf(table.name(), rows), false);
        table.write(rows, &stamp);
        tx.commit();
        loaded.add(stamp.written());
        ++out.saves;
      }
    }
  } catch (const data::DbError& e) {
    out.failure = e.message();
  }
  data::closeDatabase(settings.connectionName);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString address = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qEnvironmentVariable("FINCASTER_BENCH_DATABASE");
  std::optional<test::TempHome> home;
  data::ConnectionSettings settings;
  QSqlDatabase db;
  if (!address.isEmpty()) {
    const data::DatabaseChoice choice = data::parseDatabaseAddress(address);
    if (!choice.server) {
      std::fprintf(stderr, "%s\n", qPrintable(choice.refusal));
      return 2;
    }
    settings = data::connectionSettings(choice.server, {}, QStringLiteral("bench-setup"));
    db = data::openDatabase(settings);
  } else {
    home.emplace();
    settings = data::connectionSettings(home->server(), home->mainDatabase(), QStringLiteral("bench-setup"));
    db = home->db();
    address = home->server() ? home->server()->shown() : QStringLiteral("the SQLite desk file");
  }
  std::printf("database: %s\n", qPrintable(address));

  std::vector<int> companies;
  for (int c = 0; c < kClients; ++c) {
    data::Company company;
    company.cmpname = QStringLiteral("Concurrent saves %1").arg(c + 1);
    company.amtin = QStringLiteral("L");
    company.noofyear = 3;
    company.cyear = 2025;
    company.cmptype = 1;
    companies.push_back(data::CompanyTable(db).saveNew(company));
  }

  std::vector<ClientResult> results(kClients);
  std::vector<std::thread> clients;
  clients.reserve(kClients);
  const auto t0 = std::chrono::steady_clock::now();
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back(runClient, settings, c, companies[static_cast<std::size_t>(c)], std::ref(results[c]));
  for (std::thread& t : clients) t.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  // Every save present: each company holds each year once, at version 1, with its figures.
  int saves = 0, present = 0;
  bool ok = true;
  for (int c = 0; c < kClients; ++c) {
    saves += results[c].saves;
    if (!results[c].failure.isEmpty()) {
      std::fprintf(stderr, "client %d: %s\n", c + 1, qPrintable(results[c].failure));
      ok = false;
    }
    const data::YearlyTable table(db, QStringLiteral("OPRSTAT"));
    for (const data::Row& r : table.rows(companies[static_cast<std::size_t>(c)], QStringLiteral("A"))) {
      const int year = static_cast<int>(r.number(QStringLiteral("year1")));
      if (r.number(QStringLiteral("dom_sales")) == figure(c, year, 0) && r.number(QStringLiteral("ROWVER")) == 1)
        ++present;
    }
  }
  if (present != kClients * kYears) ok = false;
  std::printf("clients: %d, years each: %d\n", kClients, kYears);
  std::printf("saves: %d made, %d found stored (of %d)\n", saves, present, kClients * kYears);
  std::printf("total: %.2f s, throughput: %.1f saves/s\n", seconds, saves / seconds);

  if (!home)  // a server the bench was pointed at keeps none of its companies
    for (int cmpno : companies)
      for (const char* table : {"OPRSTAT", "CMPINFO"}) data::YearlyTable(db, QLatin1String(table)).removeCompany(cmpno);
  return ok ? 0 : 1;
}
