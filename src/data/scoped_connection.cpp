/*
 * Builds a connection name from `kind` and a fresh UUID without braces.
 */
#include "data/scoped_connection.h"

#include <QUuid>

namespace fc::data {

QString uniqueConnectionName(const char* kind) {
  return QLatin1String(kind) + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace fc::data
