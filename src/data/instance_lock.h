#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace fc::data {

// Only one running program may write the files of one application folder.
// Returns nullptr when another live process holds the folder.
std::unique_ptr<QLockFile> lockHome(const QString& home);

}  // namespace fc::data
