#pragma once
// A temporary application folder holding the fixture companies, with the
// environment the report jobs run in.
#include <memory>
#include <vector>

#include "fixture_company.h"
#include "reports/engine/report_engine.h"
#include "reports/jobs/report_job.h"
#include "temp_home.h"

namespace fc::test {

// The engine as Show Report sets it up for a job's result.
inline reports::ReportEngine engineFor(const QString& home, const reports::JobResult& r) {
  reports::ReportEngine engine(home, r.records);
  engine.setReportFileName(r.templatePath);
  engine.setSelectionFormula(r.selectionFormula);
  engine.setWindowTitle(r.title);
  return engine;
}

class ReportFixture {
 public:
  explicit ReportFixture(const std::vector<FixtureCompany>& companies = standardCompanies()) {
    insertCompanies(home_.db(), companies);
  }
  reports::ReportEnvironment env() const { return {home_.db(), home_.path()}; }
  const TempHome& home() const { return home_; }

  reports::JobResult run(const char* name, int cmpno, const QString& from, const QString& to) const {
    const reports::ReportSettings* s = reports::findReport(QLatin1String(name));
    if (!s) return {};
    return reports::runReport(env(), *s, {cmpno, from, to});
  }

  reports::ReportEngine engine(const reports::JobResult& r) const { return engineFor(home_.path(), r); }

 private:
  TempHome home_;
};

}  // namespace fc::test
