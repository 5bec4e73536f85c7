/*
 * Implements the check command in two shapes chosen by the options. It opens the main database
 * through withMainDatabase and either checks every company against one bank profile, printing a
 * verdict line each, or runs the readiness check of one company over a span of years. In the
 * second shape the findings are printed as text or JSON.
 */
#include "cli/check_command.h"

#include "cli/check_output.h"
#include "data/bank_profile_table.h"
#include "reports/jobs/readiness_job.h"

namespace fc::cli {

// The readiness findings of one company (exit 1 when any fails), or one
// verdict line a company with --all (exit 1 when any company fails); 2 for
// anything that stops the check itself.
int checkCommand(const data::HomeChoice& home, const Command& command) {
  const bool all = !command.option("--all").isNull();
  const bool json = !command.option("--json").isNull();
  const bool oneCompany =
      !command.option("--company").isNull() || !command.option("--from").isNull() || !command.option("--to").isNull();
  // Exactly one of --all and the single-company options must be given, and --json goes only with a
  // single company: check --all --company 3 and a bare check both return usage's 2.
  if (all == oneCompany || (all && json)) return usage();
  const QString profileName = command.option("--profile");
  const std::optional<QString> profile = profileName.isNull() ? std::nullopt : std::optional<QString>(profileName);
  return withMainDatabase(
      home,
      [&](const QSqlDatabase& db, const data::MainDatabase&) {
        if (all) {
          const data::BankProfileTable profiles(db);
          const std::optional<core::checks::CheckProfile> chosen =
              profile ? profiles.find(*profile) : std::optional(profiles.defaultProfile());
          if (!chosen) {
            // Reached only when --profile was given, since with none the default profile is always
            // wrapped in a value.
            err() << "There is no bank profile named \"" << *profile << "\".\n";
            return 2;
          }
          int failing = 0;
          for (const reports::CompanyVerdict& v : reports::checkEveryCompany(db, *chosen)) {
            out() << verdictLine(v);
            if (v.failures > 0) ++failing;
          }
          return failing > 0 ? 1 : 0;
        }
        const reports::JobRequest request = requestOf(command);
        bool okFrom = false, okTo = false;
        // A year that is not a whole number is passed on as 0.
        const int from = request.fromYear.trimmed().toInt(&okFrom);
        const int to = request.toYear.trimmed().toInt(&okTo);
        const reports::ReadinessResult result =
            reports::runReadinessCheck(db, request.cmpno, okFrom ? from : 0, okTo ? to : 0, profile);
        // Messages are printed before ran is tested, so the reason a check could not run still
        // reaches standard error.
        for (const reports::JobMessage& m : result.messages) err() << m;
        if (!result.ran) return 2;
        out() << (json ? findingsJson(result, request.cmpno) : findingsText(result, request.cmpno));
        return core::checks::failureCount(result.findings) > 0 ? 1 : 0;
      },
      2);
}

}  // namespace fc::cli
