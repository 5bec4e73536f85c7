#pragma once
// Begin > "Copy this desk's companies to the firm database": every company of
// the desk's own database file copied to the remembered server in one go,
// after asking, and what went where reported.
#include "entry/app_context.h"

namespace fc::utilities {

void copyDeskToFirm(entry::AppContext& ctx);

}  // namespace fc::utilities
