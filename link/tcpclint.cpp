/*
 * Runs the GUI-thread side of one printer link: it builds the worker, moves it into its own
 * thread, and wires its own signals to the worker's slots and back. Connect and disconnect block
 * the caller through a mutex and condition pair in LinkLocks until the worker sets its finished
 * flag or ten seconds pass. Commands are raw byte messages with a two-letter prefix, each followed
 * by a fixed pause that runs a local event loop. The worker's reports become operator warnings,
 * the overwrite decision, and the signals for the file list and finished downloads.
 */
#include "link/tcpclint.h"

#include "files/overwritechoice.h"
#include "link/linklocks.h"
#include "link/linkoperator.h"
#include "link/linksettings.h"
#include "link/ownedthread.h"
#include "link/tcp_handle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutexLocker>
#include <QTimer>

namespace {
// The worker gives up connecting after 3 s; waiting longer only guards
// against a worker stuck in a transfer.
constexpr int kHandshakeLimitMs = 10000;

// Any file name containing this text is overwritten without asking, whatever the overwrite choice
// is.
const QString kUnsavedScratch = QStringLiteral("Download_NoSave/             .bin");

// Waits on a handshake condition until the worker reports it has finished.
void waitFor(QWaitCondition &done, QMutex &lock, const std::atomic<bool> &finished)
{
    // One deadline covers the whole wait, so a spurious wakeup does not restart the ten seconds;
    // the caller is not told whether the flag or the timeout ended the wait.
    QDeadlineTimer deadline(kHandshakeLimitMs);
    while (!finished.load() && !deadline.hasExpired())
        done.wait(&lock, deadline);
}
} // namespace

TcpClint::TcpClint(const QString &ip, QObject *parent)
    : TcpClint(ip, linksettings::commandPort(), linksettings::filePort(), parent)
{
}

TcpClint::TcpClint(const QString &ip, quint16 commandPort, quint16 filePort, QObject *parent)
    : QObject(parent)
    , m_ip(ip)
    , m_thread(std::make_unique<OwnedThread>())
    , m_handle(std::make_unique<TCP_handle>(ip, commandPort, filePort))
{
    m_handle->setHeartbeatInterval(linksettings::heartbeatInterval());
    TCP_handle *worker = m_handle.get();

    // Connections made here are resolved at emit time, so once the worker is moved they become
    // queued and each call runs in the link thread.
    connect(this, &TcpClint::open_Tcpclint, worker, &TCP_handle::connect_4010);
    connect(this, &TcpClint::close_Tcpclint, worker, &TCP_handle::disconnect_4010);
    connect(this, &TcpClint::Down_load, worker, &TCP_handle::check_name);
    connect(worker, &TCP_handle::repeat_file, this, &TcpClint::repeat_chioce);
    connect(this, &TcpClint::repeat_file, worker, &TCP_handle::send_File);
    connect(worker, &TCP_handle::send_progress, this, &TcpClint::send_progress);
    connect(worker, &TCP_handle::Network_dropped, this, &TcpClint::dropped_show);
    connect(worker, &TCP_handle::show_displayError, this, &TcpClint::displayError);
    connect(worker, &TCP_handle::Down_ok, this, &TcpClint::send_file_OK);
    connect(this, &TcpClint::send_message, worker, &TCP_handle::send_Message);
    connect(worker, &TCP_handle::Open_ok, this, &TcpClint::open_Netfile);
    connect(worker, &TCP_handle::send_abandoned, this, &TcpClint::download_abandoned);
    // The list is handed over in the link thread, under the lock the GUI thread reads it with.
    connect(
        worker, &TCP_handle::File_name_list, worker,
        [this](const QStringList &list) {
            {
                // Runs in the link thread, the thread that emits; file_list_ready therefore
                // reaches GUI-thread receivers queued, after the list is already stored.
                QMutexLocker lock(&m_file_list_lock);
                m_file_list = list;
            }
            emit file_list_ready();
        },
        Qt::DirectConnection);
    connect(this, &TcpClint::set_type, worker, &TCP_handle::Set_send_TYPE);

    // The worker has no parent, which moveToThread requires, and every connection is made before
    // the thread starts so no early signal is lost.
    worker->moveToThread(m_thread.get());
    m_thread->start(QThread::InheritPriority);
}

TcpClint::~TcpClint()
{
    close_link();  // blocking disconnect and its pause
    // Must run while the thread is still running, or the blocking call would never return; the
    // worker is deleted only after the thread has been joined.
    QMetaObject::invokeMethod(m_handle.get(), &TCP_handle::shutdown, Qt::BlockingQueuedConnection);
    m_thread.reset();  // quit and join
    m_handle.reset();
}

LinkOperator *TcpClint::linkOperator() const
{
    return m_operator ? m_operator : LinkOperator::defaultOperator();
}

void TcpClint::pause(int ms) const
{
    // With pauses off, every command returns at once, with no event processing.
    if (!m_pauses)
        return;
    // The window keeps painting and replies keep arriving, but no operator input is taken meanwhile.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TcpClint::open_link()
{
    linkOperator()->setBusy(true);
    {
        QMutexLocker lock(&LinkLocks::connectLock());
        // Cleared before asking, so a true left over from an earlier round cannot end this wait at
        // once.
        m_handle->connectFinished = false;
        emit open_Tcpclint();
        // The worker needs the lock to answer, so it cannot wake us before we wait.
        waitFor(LinkLocks::connectDone(), LinkLocks::connectLock(), m_handle->connectFinished);
    }
    linkOperator()->setBusy(false);
}

void TcpClint::close_link()
{
    {
        QMutexLocker lock(&LinkLocks::disconnectLock());
        // Unlike open_link, the operator is not marked busy, and the destructor also runs this
        // path.
        m_handle->disconnectFinished = false;
        emit close_Tcpclint();
        waitFor(LinkLocks::disconnectDone(), LinkLocks::disconnectLock(), m_handle->disconnectFinished);
    }
    pause(200);
}

void TcpClint::apply_send_type(bool flag)
{
    emit set_type(flag);
}

void TcpClint::download(const QString &path, int index, bool open)
{
    // m_index is kept for send_file_OK, which reports the finished download by this index. For
    // example, download(p, -1, true) emits Down_load(p, false).
    m_index = index;
    m_path = path;
    emit Down_load(path, index < 0 ? false : open);
}

void TcpClint::delete_file(const QString &name)
{
    // The name is sent in the local 8-bit encoding straight after the prefix, with no separator or
    // terminator.
    emit send_message(QByteArrayLiteral("De") + name.toLocal8Bit());
    pause(500);
}

void TcpClint::list_files()
{
    emit send_message(QByteArrayLiteral("FN*.bin"));
    pause(200);
}

void TcpClint::import_file(const QString &path)
{
    emit send_message(QByteArrayLiteral("IM") + path.toLocal8Bit());
    pause(1000);
}

void TcpClint::import_info(const QString &path)
{
    emit send_message(QByteArrayLiteral("IS") + path.toLocal8Bit());
    pause(1000);
}

bool TcpClint::isConnected() const
{
    return m_handle->isConnected();
}

QStringList TcpClint::fileList() const
{
    QMutexLocker lock(&m_file_list_lock);
    return m_file_list;
}

void TcpClint::displayError(QString errorString)
{
    linkOperator()->warn(m_ip + QStringLiteral("  ") + errorString);
}

void TcpClint::repeat_chioce(QString FileName)
{
    bool overwrite = false;
    // A matching scratch name wins over any other choice; under Ask the operator decides;
    // otherwise a choice above zero means overwrite and anything else means skip.
    if (FileName.contains(kUnsavedScratch)) {
        overwrite = true;  // an unsaved message always replaces its scratch copy
    } else if (OverwriteChoice::current() == OverwriteChoice::Ask) {
        overwrite = linkOperator()->confirmOverwrite(FileName);
    } else {
        overwrite = OverwriteChoice::current() > 0;
    }
    // Overwrite hands the path back to the worker's send_File; skip tells the GUI instead.
    if (overwrite)
        emit repeat_file(FileName);
    else
        emit overwrite_skipped(FileName);
}

void TcpClint::dropped_show(bool flag)
{
    // The warning is shown only when flag is set, but both Not_connect and close_signal are always
    // emitted.
    if (flag)
        linkOperator()->warn(tr("Network dropped  ") + m_ip);
    emit Not_connect(m_ip);
    emit close_signal();
}

bool TcpClint::send_file_OK()
{
    // Returns what the last connected slot returned; with no receiver the emit yields a
    // default-constructed false.
    return emit Down_ok(m_index);
}
