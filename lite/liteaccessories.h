#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QList>

class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QFrame;
class StickView;

// Window for the gun's accessories: the wireless pedal and the grip or Nunchuk. It polls
// while visible and shows the 8-byte status payloads the gun answers with; it sends nothing
// itself, it only emits requests for the shell to write.
class LiteAccessories : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPayloadSize = 8;
    static constexpr int kPollMs = 40;
    static constexpr int kStaleMs = 1500;

    explicit LiteAccessories(QWidget *parent = nullptr);
    ~LiteAccessories() override;

    void updateStatus(const unsigned char *payload);
    void refreshStale();

    static QString dot(const QString &colour);

    QTimer *pollTimer = nullptr;
    QElapsedTimer lastStatus;
    bool hasData = false;
    QLabel *pedalStatus = nullptr;
    QLabel *pedalHint = nullptr;
    QLabel *leftPedal = nullptr;
    QLabel *rightPedal = nullptr;
    QLabel *attachStatus = nullptr;
    QLabel *attachHint = nullptr;
    StickView *stick = nullptr;
    QList<QLabel *> attachButtons;
    QList<QPushButton *> pedalButtons;

signals:
    void commandRequested(int cmd);
    void pollRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QFrame *makeCard(const QString &title, QLabel *&status, QVBoxLayout *&layout);
    void setIndicator(QLabel *indicator, const QString &name, bool pressed);
    void updatePedal(const unsigned char *payload);
    void updateAttachment(const unsigned char *payload);
    void pollTick();
};
