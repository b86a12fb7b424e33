#pragma once
// Shared test fixtures.

#include <QString>
#include <QTemporaryDir>

// A fresh base directory for one test station: an empty "bin" folder and a
// copy of the built translations. It is made current for the test and the
// previous base directory is restored when it goes away.
class TestStation
{
public:
    explicit TestStation(bool withTranslations = true);
    ~TestStation();

    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }
    // Writes a text file below the base directory (folders are created).
    void writeFile(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
};

// Folder of the built programs (cij-editor, cijtool, …).
QString builtProgram(const QString &name);
QString testDataPath(const QString &relative);
