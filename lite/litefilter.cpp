/*
 * Hands each watched event to the stored callable: true stops the event, and an empty callable
 * lets it through.
 */
#include "litefilter.h"

#include <utility>

LiteFilter::LiteFilter(QObject *parent, Callback fn) : QObject(parent), callback(std::move(fn))
{}

LiteFilter::~LiteFilter() = default;

bool LiteFilter::eventFilter(QObject *watched, QEvent *event)
{
    return callback ? callback(watched, event) : false;
}
