#pragma once
// Shared test fixtures.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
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

// What a finished program said. exitCode is -1 when it did not start, did
// not finish in time (it is killed then) or crashed.
struct ProgramRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a built program to its end with `input` on its standard input and
// `environment` added to this process's environment.
ProgramRun runBuiltProgram(const QString &name, const QStringList &arguments, const QByteArray &input = QByteArray(),
                           const QMap<QString, QString> &environment = {}, int timeoutMs = 60000);
