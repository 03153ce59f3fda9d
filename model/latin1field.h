#pragma once
// The gun's fixed text fields (the product name, a profile's name): a few Latin-1 bytes that end
// at the first NUL or fill the whole field. One byte per character on every platform, so what the
// name checks accept always fits and no character is cut in half.
//
// Qt Core only.

#include <QString>

#include <cstddef>

namespace Latin1Field {

// The text of `size` bytes up to the first NUL (all of them when none ends it).
QString text(const char *bytes, std::size_t size);

// Clears the field and stores `text` as Latin-1, keeping the last byte for the terminating NUL;
// what does not fit is cut.
void store(char *bytes, std::size_t size, const QString &text);

template <std::size_t N> QString text(const char (&field)[N])
{
    return text(field, N);
}

template <std::size_t N> void store(char (&field)[N], const QString &value)
{
    store(field, N, value);
}

} // namespace Latin1Field
