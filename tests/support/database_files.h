#pragma once
// Database files for backup and restore tests: ours with a marked company, and
// the kinds a restore must refuse.
#include <QByteArray>
#include <QString>
#include <random>

namespace fc::test {

// A database of ours holding company 1 named `marker` and `fillerRows` more
// companies with long addresses (to make the file large).
void makeOurDatabase(const QString& path, const QString& marker, int fillerRows = 0);

// The name of company 1 in the database at `path`, or empty when it cannot be read.
QString markerOf(const QString& path);

// Whether the file at `path` passes SQLite's integrity check.
bool passesIntegrityCheck(const QString& path);

// A database with `applicationId` and `userVersion` and one table of its own.
void makeStampedDatabase(const QString& path, int applicationId, int userVersion);

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

// The kinds of bad file a restore must refuse, each made from `good` (a database
// of ours) with the random numbers of `rng`; `kind` runs from 0 to kBadKinds - 1.
// Kinds 5 on hold something that acts on its own or stands where a table of
// ours should: a trigger, a view named CMPINFO, a table, view or index of its
// own, a reference that deletes rows.
inline constexpr int kBadKinds = 9;
QString badKindName(int kind);
void makeBadFile(const QString& path, int kind, const QString& good, std::mt19937& rng);

}  // namespace fc::test
