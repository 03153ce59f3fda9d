#include "dockline.h"

#include "serialcommands.h"

namespace DockLine {
namespace {
bool endsField(char c)
{
    return c == '\n' || quint8(c) == SerialCommands::FieldSeparator;
}

Result done(Result r, qsizetype consumed)
{
    r.complete = true;
    r.consumed = consumed;
    return r;
}
} // namespace

// The identity is 18 raw bytes that may themselves hold 0A or FE (a product id of 10 or 254,
// say), so it is taken by its length when the byte after 18 bytes closes the field; a shorter
// identity, as older firmware might send, ends at the first 0A or FE.
Result parse(const QByteArray &bytes, bool final)
{
    Result r;
    qsizetype at = 0;
    QByteArray current;
    // The two text fields.
    while (r.fields.size() < 2) {
        if (current.size() >= maxTextField || (at >= bytes.size() && final)) {
            r.fields.append(current);
            return done(r, at);
        }
        if (at >= bytes.size())
            return Result{};
        const char c = bytes.at(at++);
        if (c == '\n') {
            r.fields.append(current);
            return done(r, at);
        }
        if (quint8(c) == SerialCommands::FieldSeparator) {
            r.fields.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The identity.
    const QByteArray ahead = bytes.mid(at, identitySize + 1);
    if (ahead.size() < identitySize + 1 && !final)
        return Result{};
    qsizetype identityLength = 0;
    if (ahead.size() == identitySize + 1 && endsField(ahead.back())) {
        identityLength = identitySize;
    } else {
        while (identityLength < ahead.size() && !endsField(ahead.at(identityLength)))
            ++identityLength;
    }
    r.fields.append(ahead.left(identityLength));
    at += identityLength;
    // An identity without an end in 19 bytes: the byte after it, whatever it is, ends it.
    if (at >= bytes.size() && !final)
        return Result{};
    if (at >= bytes.size() || bytes.at(at++) == '\n')
        return done(r, at);
    // The optional status field, up to the line end.
    QByteArray status;
    while (status.size() < maxStatusField) {
        if (at >= bytes.size()) {
            if (!final)
                return Result{};
            break;
        }
        const char c = bytes.at(at++);
        if (c == '\n')
            break;
        status.append(c);
    }
    r.fields.append(status);
    return done(r, at);
}

} // namespace DockLine
