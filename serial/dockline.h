#pragma once

#include <QByteArray>
#include <QList>

// The gun's answer to CmdDock: "version FE board FE identity [FE status] 0A". Parsing is kept
// apart from the port so that every shape of line, whole or cut anywhere, can be tried on it.
namespace DockLine {

// Version and board id are short; a flood without separators ends the line.
inline constexpr qsizetype maxTextField = 256;
inline constexpr qsizetype maxStatusField = 64;
inline constexpr qsizetype identitySize = 18;
// No line is longer: two text fields with their separators, the identity, its terminator,
// the status and its line end.
inline constexpr qsizetype maxLength =
    2 * (maxTextField + 1) + identitySize + 1 + maxStatusField + 1;

struct Result
{
    bool complete = false;    // false: the line may go on in bytes still to come
    QList<QByteArray> fields; // version, board, identity, status (as many as came)
    qsizetype consumed = 0;   // bytes of the line, to be taken off the port
};

// Parses the line at the start of `bytes`. With `final` no more bytes will come (the time-out
// passed), and the line is complete with what there is. A complete result never changes when
// more bytes are appended.
Result parse(const QByteArray &bytes, bool final);

} // namespace DockLine
