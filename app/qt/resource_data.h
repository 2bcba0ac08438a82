#pragma once

// The program's compiled-in resources (the files under resources/), read by their path below
// that folder.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarq {

// The bytes of the resource at `path` ("dialogs/135.json"); empty when there is none.
std::optional<QByteArray> ReadResource(const QString& path);

} // namespace tarq
