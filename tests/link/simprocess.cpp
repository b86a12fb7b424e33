/*
 * Runs the built printer-sim program as a child process for one test. The constructor creates the
 * object's folder, starts the program on the given address and treats it as started only once its
 * output contains "ready". Both output channels are merged; output() appends each new read to
 * m_output, and waitForOutput polls that text until a match, the deadline or the process's end.
 */
#include "simprocess.h"

#include "support/testbase.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QDir>

SimProcess::SimProcess(const QString &address, const QStringList &extra)
    : m_address(address)
{
    QDir().mkpath(folder());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(builtProgram(QStringLiteral("printer-sim")),
                    QStringList{QStringLiteral("--listen"), address, QStringLiteral("--dir"), folder()} + extra);
    m_started = m_process.waitForStarted(5000) && waitForOutput(QStringLiteral("ready"), 10000);
}

SimProcess::~SimProcess()
{
    stop();
}

void SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Terminate is tried first; kill is the fallback after three seconds, and the second wait
    // reaps the killed process so the destructor never leaves it running.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString SimProcess::output()
{
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

bool SimProcess::waitForOutput(const QString &text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!output().contains(text)) {
        // A process that has ended will print nothing more, so the wait stops early instead of
        // running to the deadline; the last check reads what it printed before ending.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return output().contains(text);
        QTest::qWait(20);  // keeps the test's own event loop (servers, signals) running
    }
    return true;
}
