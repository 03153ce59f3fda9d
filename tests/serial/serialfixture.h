#pragma once

#include "appserial.h"
#include "simgun.h"
#include "tablerules.h"

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>

// Shared helpers of the serial link tests: the tables as the substitute gun sees them, and
// a link connected to a substitute gun over a real pty.
namespace SerialFixture {

// Every App_Common table back to its start-up state (all zero, empty lists).
using App_Common::resetTables;

// The port list entry of the substitute gun at `path`.
PortInfo gunPort(const QString &path, const QString &name = QString());

// Makes `serial` list only `gun` and downloads from it. Returns GetSettings' result.
bool download(AppSerial &serial, SimGun &gun);

// The app's working copy written as the gun's configuration (for comparing after uploads).
SimConfig tablesAsConfig(const SimConfig &base);
// The gun's configuration written into the app's working copy and baseline.
void configToTables(const SimConfig &cfg);

// Compares every downloaded table, working copy and baseline, with `cfg` (QCOMPARE inside:
// check QTest::currentTestFailed() afterwards).
void compareTables(const SimConfig &cfg);

// One upload record as the app frames it: command, key, NUL, length, [profile], data.
QByteArray record(quint8 command, const QByteArray &key, const QByteArray &data, int profile = -1);
// Little-endian 32-bit value.
QByteArray le32(qint32 value);

// Number of non-overlapping occurrences of `needle` in `haystack`.
int countOf(const QByteArray &haystack, const QByteArray &needle);

// What the gun sends ahead of an answer under LiveFirst: button 3 down, the stick at
// (0x123, 0x456).
QByteArray liveBurst();
// Whether `aside` is nothing but whole bursts, at least one.
bool onlyBursts(const QByteArray &aside);
// Whether `aside` holds only the presses and releases of button `id`, each whole.
bool onlyTapsOf(const QByteArray &aside, int id);

// Answers the next message boxes in turn with `buttons`; the titles seen are appended to
// *titles. Boxes are told apart by appearing after the previous one was answered.
void answerBoxes(const QList<QMessageBox::StandardButton> &buttons, QStringList *titles);

// For its whole life, answers every modal message box that turns up (No, else OK) and keeps
// its title, so an unexpected box shows up in a comparison instead of hanging the test.
class BoxCatcher
{
public:
    BoxCatcher();
    QStringList titles;

private:
    QTimer timer;
};

} // namespace SerialFixture
