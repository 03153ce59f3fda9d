/*
 * Takes a gun's board, USB product id and product name from a snapshot or from the settings model
 * and derives folder names from them. Equal values give equal names whichever source they came
 * from. The backup name keeps upper case and has one dash per replaced character; the history name
 * is lower case with runs of other characters merged.
 */
#include "gunidentity.h"

#include "configsnapshot.h"
#include "latin1field.h"
#include "settingstables.h"

namespace {

// Only ASCII letters, digits and dashes: a folder name on every system.
QString plain(QString text, const QString &empty)
{
    for (QChar &c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-'))
            c = QLatin1Char('-');
    return text.isEmpty() ? empty : text;
}

QString hexId(uint16_t id)
{
    // Pads to four digits: 26 becomes "001a".
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

} // namespace

GunIdentity GunIdentity::of(const ConfigSnapshot &s)
{
    return {s.board, s.usb.productId, s.productNameText()};
}

GunIdentity GunIdentity::working()
{
    return {App_Common::board.boardType, App_Common::tinyUSBtable.productId,
            Latin1Field::text(App_Common::tinyUSBtable.productName)};
}

QString GunIdentity::backupFolderName() const
{
    return QStringLiteral("%1_%2_%3")
        .arg(plain(QString::fromLatin1(board), QStringLiteral("placa")), hexId(productId),
             plain(productName, QStringLiteral("sin-nombre")));
}

QString GunIdentity::historyFolderName() const
{
    return historyFolderText(QStringLiteral("%1 %2 %3")
                                 .arg(productName, QString::fromLatin1(board))
                                 .arg(hexId(productId)));
}

// "Gun (P1) rpipico 0001" becomes "gun-p1-rpipico-0001": the space adds a dash, and the bracket
// after it adds none because `out` already ends in one.
QString GunIdentity::historyFolderText(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out += c;
        else if (!out.isEmpty() && !out.endsWith(QLatin1Char('-')))
            out += QLatin1Char('-');
    }
    while (out.endsWith(QLatin1Char('-')))
        out.chop(1);
    return out.left(64);
}
