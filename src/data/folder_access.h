#pragma once
// Why a folder cannot be written, told as it is: a full disk, a read-only
// folder and a missing permission each call for a different remedy.
#include <QString>

namespace fc::data {

// Tries to write a small file in `folder` (or, when it does not exist yet, in
// the nearest folder above it that does) and says why that failed, naming the
// folder; an empty string when writing works.
QString cannotWriteMessage(const QString& folder);

// cannotWriteMessage() for a write in `folder` that has already failed: never
// empty, even when the cause has gone by the time it is asked.
QString writeFailureMessage(const QString& folder);

// writeFailureMessage() of the Data folder of the application folder `home`.
QString unwritableDataMessage(const QString& home);

}  // namespace fc::data
