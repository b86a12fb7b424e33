#pragma once
// appconfig.ini in the base directory, read and written key by key.

#include <QString>
#include <QVariant>

QVariant readSetting(const QString &group, const QString &key, const QVariant &defaultValue = QVariant());
// Writes one value and syncs the file at once.
void writeSetting(const QString &group, const QString &key, const QVariant &value);
