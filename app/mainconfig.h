#pragma once
// Main_Config.ini, group Config: read once at start-up, never written.

#include <QString>

struct MainConfig
{
    QString iconDir = QStringLiteral(":/icons");
    int usaFlag = 0;
    QString fontDir = QStringLiteral(":/font");

    // Missing file or keys leave the defaults.
    static MainConfig read(const QString &path);
};
