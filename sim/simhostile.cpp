/*
 * Damages the simulated gun's output at random, drawing from a single seeded generator, so the
 * same seed and the same order of calls give the same damage. Records and replies pass untouched
 * about 65 times in 100 and otherwise go through one kind of damage; floods are made up from
 * nothing. Adding, removing or moving a draw shifts the later ones and so changes what a known
 * seed produces.
 */
#include "simhostile.h"

#include "simlive.h"

namespace {
constexpr int MutatePercent = 35;
constexpr int FloodPercent = 6;
const quint8 liveKinds[] = {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0xFA, 0xFD};
} // namespace

SimHostile::SimHostile(quint32 seed) : seedValue(seed), rng(seed)
{}

int SimHostile::below(int n)
{
    // For `n` of 1 or less the answer is 0 without a draw, which also spares the distribution an
    // upper bound below its lower one.
    return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(rng));
}

bool SimHostile::percent(int p)
{
    return below(100) < p;
}

QByteArray SimHostile::garbage(int maxLen)
{
    QByteArray g(1 + below(maxLen), '\0');
    for (char &c : g)
        c = char(below(256));
    return g;
}

QByteArray SimHostile::flip(QByteArray bytes)
{
    if (bytes.isEmpty())
        return garbage(8);
    // The last entry is drawn once per call, so repeated hits share it.
    const char odd[] = {char(0xFA), char(0xFE), '\0', '\n', char(below(256))};
    for (int n = 1 + below(3); n > 0; --n)
        bytes[below(int(bytes.size()))] = odd[below(int(sizeof odd))];
    return bytes;
}

QByteArray SimHostile::record(const QByteArray &rec)
{
    if (!percent(MutatePercent))
        return rec;
    const int nul = int(rec.indexOf('\0'));
    QByteArray r = rec;
    switch (below(10)) {
    case 0:
        // `below` stops at size - 1, so at least one byte is lost: a record of 10 bytes comes back
        // with 0 to 9.
        return rec.left(below(int(rec.size())));
    case 1:
        if (nul >= 0 && nul + 1 < r.size())
            r[nul + 1] = char(quint8(r[nul + 1]) + 1 + below(3) * (percent(50) ? 1 : -1));
        return r;
    case 2:
        if (nul >= 0 && nul + 1 < r.size())
            r[nul + 1] = char(200 + below(56));
        return r;
    case 3:
        if (nul >= 0)
            r.remove(nul, 1);
        return r;
    case 4: {
        QByteArray key(200, 'K');
        for (char &c : key)
            c = char('A' + below(26));
        return nul >= 0 ? key + r.mid(nul) : key;
    }
    case 5:
        return QByteArray(1, char(0xFA));
    case 6:
        return QByteArray(1, char(0xFE));
    case 7:
        return garbage(100);
    case 8:
        return flip(r);
    default:
        return QByteArray();
    }
}

QByteArray SimHostile::reply(const QByteArray &bytes)
{
    if (!percent(MutatePercent))
        return bytes;
    QByteArray r = bytes;
    switch (below(6)) {
    case 0:
        return bytes.left(below(int(bytes.size())));
    case 1:
        return garbage(80);
    case 2:
        return flip(r);
    case 3:
        return r.insert(below(int(r.size()) + 1), percent(50) ? char(0xFA) : char(0xFE));
    case 4:
        return r + r;
    default:
        return QByteArray();
    }
}

QByteArray SimHostile::flood()
{
    if (!percent(FloodPercent))
        return QByteArray();
    QByteArray out;
    // below(290) gives at most 289, so a burst has 10 to 299 messages.
    for (int n = 10 + below(290); n > 0; --n) {
        const quint8 kind = liveKinds[below(int(sizeof liveKinds))];
        QByteArray m(SimLive::messageLength(kind), '\0');
        m[0] = char(kind);
        for (int i = 1; i < m.size(); ++i)
            m[i] = char(below(256));
        // Now and then a message cut short, so the next one starts in its payload.
        out += percent(5) ? m.left(below(int(m.size()))) : m;
    }
    return out;
}
