#pragma once
// The drive a board shows while it sits in its UF2 bootloader: a folder named after the
// drive's label, with the INFO_UF2.TXT of the board's chip. Every file written there is read
// with the bootloader's own UF2 reader; once a whole image of the chip's family has come in,
// the drive goes away and flashed() reports what the image says of itself.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;

class SimBootDrive : public QObject
{
    Q_OBJECT
public:
    explicit SimBootDrive(QObject *parent = nullptr);
    ~SimBootDrive() override;

    // The label and INFO_UF2.TXT of a board's chip, from its identifier.
    static QString labelOf(const QByteArray &board);
    static QByteArray infoOf(const QByteArray &board);

    // Creates `mediaFolder`/<label> for `board` and starts watching it.
    bool show(const QString &mediaFolder, const QByteArray &board, QString *error = nullptr);
    // Removes the drive's folder (the board left its bootloader).
    void hide();
    QString path() const { return folder; }
    bool shown() const { return !folder.isEmpty(); }

signals:
    // A whole image: its version and board markers (empty when it carries none).
    void flashed(const QByteArray &version, const QByteArray &board);
    void note(const QString &text);

private:
    void scan();

    QTimer *timer = nullptr;
    QString folder;
    QByteArray boardId;
};
