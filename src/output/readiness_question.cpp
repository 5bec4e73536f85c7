/*
 * Runs the readiness check before a print and, when it finds failures, asks whether to print
 * anyway, quoting the first failure's sentence.
 */
#include "output/readiness_question.h"

#include "entry/messages.h"
#include "reports/jobs/readiness_job.h"

namespace fc::output {

bool goOnDespiteFailures(entry::AppContext& ctx, const reports::JobRequest& request) {
  bool okFrom = false, okTo = false;
  const int from = request.fromYear.trimmed().toInt(&okFrom);
  const int to = request.toYear.trimmed().toInt(&okTo);
  // A request with no company, or with a year that is not a number, is let through; the report's
  // own checks deal with it.
  if (request.cmpno <= 0 || !okFrom || !okTo) return true;
  const reports::ReadinessResult result = reports::runReadinessCheck(ctx.db, request.cmpno, from, to);
  if (!result.ran) return true;
  const int failures = core::checks::failureCount(result.findings);
  if (failures == 0) return true;
  return ctx.messages->yes(
      QStringLiteral("The bank-readiness check finds %1 failure(s) in these statements, such as:\n\n%2\n\n"
                     "Output > Bank-Readiness Check lists them all. Print all the same?")
          .arg(failures)
          .arg(QString::fromStdString([&] {
            // Findings keep their order, so the first failure in the list is the one quoted.
            for (const core::checks::Finding& f : result.findings)
              if (f.level == core::checks::Level::Failure) return f.sentence;
            return std::string();
          }())),
      QStringLiteral("Velmora's Alert..."), entry::MsgIcon::Exclamation);
}

}  // namespace fc::output
