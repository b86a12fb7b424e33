/*
 * Support for tests. TestStation builds a temporary base directory with an empty bin folder and,
 * if asked, copies of the built .qm translations, then points basedir at it. Its destructor sets
 * basedir to an empty string. runBuiltProgram starts a program from the build's binary folder,
 * feeds it the given input and collects its exit code and both output streams.
 */
#include "support/testbase.h"

#include "app/basedir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

TestStation::TestStation(bool withTranslations)
{
    QDir base(m_dir.path());
    base.mkpath(QStringLiteral("bin"));
    if (withTranslations) {
        base.mkpath(QStringLiteral("translations"));
        const QDir built(QStringLiteral(CIJ_BIN_DIR "/translations"));
        for (const QString &name : built.entryList({QStringLiteral("*.qm")}, QDir::Files))
            QFile::copy(built.filePath(name), base.filePath(QStringLiteral("translations/") + name));
    }
    // basedir is set only after the folders and copies exist, so anything that reads the base
    // directory during the test finds them.
    basedir::set(m_dir.path());
}

TestStation::~TestStation()
{
    // This sets an empty base directory, not whatever value was current before the station was
    // made.
    basedir::set(QString());
}

void TestStation::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString target = file(relative);
    // Every missing parent folder of the target is created. If the open fails, nothing is written
    // and no error is reported.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(content);
}

QString builtProgram(const QString &name)
{
    return QStringLiteral(CIJ_BIN_DIR "/") + name;
}

QString testDataPath(const QString &relative)
{
    return QStringLiteral(CIJ_TEST_DATA "/") + relative;
}

ProgramRun runBuiltProgram(const QString &name, const QStringList &arguments, const QByteArray &input,
                           const QMap<QString, QString> &environment, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    // Entries from `environment` override system variables of the same name.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        processEnvironment.insert(it.key(), it.value());
    process.setProcessEnvironment(processEnvironment);
    process.start(builtProgram(name), arguments);
    ProgramRun run;
    // If the program does not start within ten seconds, the default run is returned: exit code -1
    // and empty output.
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    // Closing standard input lets programs that read to end of input finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // The killed process is waited for. Any partial output is dropped and exitCode stays -1.
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode stays -1, while the captured output is still returned.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
