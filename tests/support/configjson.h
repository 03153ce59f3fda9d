#pragma once
// Spoiling a configuration document one value at a time, for the tests of its strict reading.

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// `json` with `table`.`key` set to `value`.
inline QByteArray withValue(const QByteArray &json, const QString &table, const QString &key,
                            const QJsonValue &value)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    QJsonObject t = root.value(table).toObject();
    t.insert(key, value);
    root.insert(table, t);
    return QJsonDocument(root).toJson();
}
