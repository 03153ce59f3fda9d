#pragma once
// The command language of zelta-gun-sim: one line in, a short answer out, so a person can
// play the gun's part by hand.

#include "simfaults.h"

#include <QString>
#include <QStringList>

class SimLink;

class SimCli
{
public:
    explicit SimCli(SimLink &link) : link(link) {}

    // Runs one command line; sets *quit for "quit". Returns the text to print (may be empty).
    QString run(const QString &line, bool *quit);
    static QString help();

private:
    QString button(const QStringList &w, bool press, bool release);
    QString pedal(const QStringList &w);
    QString attachment(const QStringList &w);
    QString ir(const QStringList &w);
    QString cali(const QStringList &w);
    QString fault(const QStringList &w);
    QString tap(const QStringList &w);
    QString status();
    QString saveConfig(const QStringList &w);

    SimLink &link;
};

// Parses NAME[:CMD[:COUNT]] (CMD in hex), as --fault and the "fault" command take it.
bool simParseFault(const QString &text, SimFaultSpec *out, QString *error);
