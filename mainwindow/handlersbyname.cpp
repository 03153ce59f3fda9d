#include "handlersbyname.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>

namespace {

// The signal of `object` that the slot signature's remainder (`signal(args)`) names: the exact
// signature first, then, as the toolkit does, a signal that has more arguments.
QMetaMethod signalFor(const QObject *object, const QByteArray &wanted)
{
    const QMetaObject *meta = object->metaObject();
    const int exact = meta->indexOfSignal(wanted.constData());
    if (exact >= 0)
        return meta->method(exact);
    const QByteArray open = wanted.left(wanted.size() - 1); // without the closing parenthesis
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.methodSignature().startsWith(open))
            return m;
    }
    return {};
}

QList<const QObject *> objectsUnder(const QObject *root)
{
    QList<const QObject *> objects{root};
    for (const QObject *child : root->findChildren<QObject *>())
        objects.append(child);
    return objects;
}

// Calls `found(object, signal, slot)` for every `on_` slot of the receiver that an object under
// `root` answers, and `missing(slot)` for the others.
template <typename Found, typename Missing>
void matchSlots(const QObject *receiver, const QObject *root, Found found, Missing missing)
{
    const QList<const QObject *> objects = objectsUnder(root);
    const QMetaObject *meta = receiver->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod slot = meta->method(i);
        const QByteArray signature = slot.methodSignature();
        if (!signature.startsWith("on_") || (slot.attributes() & QMetaMethod::Cloned))
            continue;
        bool matched = false;
        for (const QObject *object : objects) {
            const QByteArray name = object->objectName().toLatin1();
            if (name.isEmpty() || !signature.startsWith("on_" + name + '_'))
                continue;
            const QMetaMethod signal = signalFor(object, signature.mid(name.size() + 4));
            if (!signal.isValid())
                continue;
            found(object, signal, slot);
            matched = true;
            break;
        }
        if (!matched)
            missing(signature);
    }
}

} // namespace

void HandlersByName::connect(QObject *receiver, QObject *root)
{
    matchSlots(
        receiver, root,
        [receiver](const QObject *object, const QMetaMethod &signal, const QMetaMethod &slot) {
            QObject::connect(object, signal, receiver, slot, Qt::UniqueConnection);
        },
        [](const QByteArray &) {});
}

QList<QByteArray> HandlersByName::unmatched(const QObject *receiver, const QObject *root)
{
    QList<QByteArray> left;
    matchSlots(
        receiver, root, [](const QObject *, const QMetaMethod &, const QMetaMethod &) {},
        [&left](const QByteArray &slot) { left.append(slot); });
    return left;
}
