#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

// The records of a custom layout file after its board line: a name up to its NUL, and for a
// known input key the pin byte after it. Unknown names are skipped (the next byte starts the
// next name); a final fragment without its NUL or its pin byte is discarded. Bytes may come in
// chunks of any size; no more of a name is kept than the longest key, so megabytes of garbage
// cost only the time to read them.
class LayoutRecordParser
{
public:
    void feed(const QByteArray &chunk);
    // (input index 0-30, pin byte as signed) in file order.
    const QList<QPair<int, int>> &records() const { return parsed; }

private:
    QList<QPair<int, int>> parsed;
    QByteArray name;
    bool nameTooLong = false;
    std::optional<int> pendingInput;
};
