/*
 * Converts between fixed-size byte fields and QString, never reading or writing past the given
 * size.
 */
#include "latin1field.h"

#include <QByteArray>

#include <cstring>

namespace Latin1Field {

QString text(const char *bytes, std::size_t size)
{
    const void *end = std::memchr(bytes, 0, size);
    const std::size_t length = end ? std::size_t(static_cast<const char *>(end) - bytes) : size;
    return QString::fromLatin1(bytes, qsizetype(length));
}

void store(char *bytes, std::size_t size, const QString &text)
{
    std::memset(bytes, 0, size);
    if (size == 0)
        return;
    // A 16-byte field keeps 15 characters. With size 0, size - 1 would wrap around, hence the
    // return above.
    const QByteArray latin1 = text.toLatin1().left(qsizetype(size - 1));
    std::memcpy(bytes, latin1.constData(), std::size_t(latin1.size()));
}

} // namespace Latin1Field
