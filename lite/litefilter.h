#pragma once

#include <QObject>
#include <functional>

// An event filter that hands every event to one callable, so the simplified interface can
// watch widgets it does not own without subclassing them.
class LiteFilter : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<bool(QObject *, QEvent *)>;

    explicit LiteFilter(QObject *parent = nullptr, Callback fn = {});
    ~LiteFilter() override;

    Callback callback;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
