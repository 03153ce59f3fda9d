#pragma once

#include <QObject>

class QComboBox;
class QEvent;
class QWidget;

// While alive, swallows the style change events of the widgets it watches, for widgets moved to
// another parent under the same application style sheet: Qt repolishes them anyway, and their
// look does not change. Two kinds answer the event with costly work that nothing needs then:
// - a combo box builds its pop-up list at once (about a millisecond each, for some hundred
//   boxes); a box that has no list yet builds it, with the style in force, when it first pops
//   up anyway;
// - a scroll area lays out its contents again (rich help texts included); it does so anyway
//   when it is next resized or shown.
class StyleChangeGuard : public QObject
{
public:
    void watch(QComboBox *box);
    // The combo boxes and scroll areas under `root`.
    void watchAll(QWidget *root);
    bool eventFilter(QObject *watched, QEvent *event) override;
};
