#pragma once
#include <QStringList>
namespace fc::cli {
// The headless tool; arguments as QCoreApplication::arguments() gives them.
int run(const QStringList& arguments);
}  // namespace fc::cli
