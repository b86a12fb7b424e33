#pragma once
// A printer-sim process for one test: started on a loopback address with its
// own folder, stopped when the object goes away.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class SimProcess
{
public:
    // Starts printer-sim --listen address --dir <own folder> extra...; check started().
    explicit SimProcess(const QString &address, const QStringList &extra = {});
    ~SimProcess();

    bool started() const { return m_started; }
    QString address() const { return m_address; }
    QString folder() const { return m_dir.filePath(QStringLiteral("printer")); }
    QString file(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    // Everything it printed so far.
    QString output();
    // Waits (bounded) until its output contains text.
    bool waitForOutput(const QString &text, int timeoutMs = 5000);
    void stop();

private:
    QString m_address;
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    bool m_started = false;
};
