#pragma once

#include <QString>
#include <QWidget>

class ProfilePic;

// Both sides of the gun with headings and colour legends: heads the button-mapping page.
class ZeltaButtonGuide : public QWidget
{
    Q_OBJECT

public:
    explicit ZeltaButtonGuide(QWidget *parent = nullptr);
    ~ZeltaButtonGuide() override;

    void setHighlight(int id);
    static QString tip(int id);

    ProfilePic *leftPic = nullptr;
    ProfilePic *rightPic = nullptr;

signals:
    void hotspotHovered(int id);
    void hotspotClicked(int id);
};
