#include "app/qt/resource_data.h"

#include <QResource>

namespace tarq {

// The bytes of a resource stored unpacked are handed out where they lie in the program, not
// copied; a packed one is unpacked. A folder has no data.
std::optional<QByteArray> ReadResource(const QString& path) {
    const QResource resource(QStringLiteral(":/") + path);
    if (!resource.isValid() || resource.data() == nullptr)
        return std::nullopt;
    return resource.uncompressedData();
}

} // namespace tarq
