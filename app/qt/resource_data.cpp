#include "app/qt/resource_data.h"

#include <QFile>

namespace tarq {

std::optional<QByteArray> ReadResource(const QString& path) {
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace tarq
