#pragma once

#include <QFile>
#include <QString>

#include <string>

// The bytes of a file, empty when it cannot be read: window tests compare
// written pages and exports with what they must hold, byte for byte.
inline std::string fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}
