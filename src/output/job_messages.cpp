#include "output/job_messages.h"

namespace fc::output {

entry::MsgIcon messageIcon(reports::MessageIcon icon) {
  switch (icon) {
    case reports::MessageIcon::Exclamation:
      return entry::MsgIcon::Exclamation;
    case reports::MessageIcon::Critical:
      return entry::MsgIcon::Critical;
    case reports::MessageIcon::None:
      break;
  }
  return entry::MsgIcon::None;
}

}  // namespace fc::output
