#pragma once
// The hostile gun: seeded, reproducible damage to what the gun says. Records come truncated,
// with wrong or huge lengths, without their NUL, with 200-byte keys, or as 0xFA / 0xFE in
// odd places; other replies are cut, garbled or withheld; floods of live messages come
// unasked.

#include <QByteArray>
#include <random>

class SimHostile
{
public:
    explicit SimHostile(quint32 seed);
    quint32 seed() const { return seedValue; }

    QByteArray record(const QByteArray &rec);  // a batch record; may come back empty
    QByteArray reply(const QByteArray &bytes); // any other reply; may come back empty
    QByteArray flood();                        // usually empty, now and then a burst
    bool percent(int p);

private:
    int below(int n);
    QByteArray garbage(int maxLen);
    QByteArray flip(QByteArray bytes);

    quint32 seedValue;
    std::mt19937 rng;
};
