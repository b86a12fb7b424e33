#pragma once
// The station's handle on one printer: lives in the GUI thread, owns the
// link thread and its worker (TCP_handle), and turns the worker's reports
// into operator messages ("Warnning" boxes through the LinkOperator), the
// overwrite decision and the signals the printer menu and the download
// dialog follow. One per printer address, for the whole run.

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <memory>

class LinkOperator;
class OwnedThread;
class TCP_handle;

class TcpClint : public QObject
{
    Q_OBJECT
public:
    // Ports from the settings (4010 and 4011 unless moved).
    explicit TcpClint(const QString &ip, QObject *parent = nullptr);
    TcpClint(const QString &ip, quint16 commandPort, quint16 filePort, QObject *parent = nullptr);
    ~TcpClint() override;

    // Blocking connect; afterwards isConnected() tells the result.
    void open_link();
    // Blocking disconnect.
    void close_link();
    void apply_send_type(bool flag);
    // Sends the file at path; a negative index never asks the printer to open it.
    void download(const QString &path, int index, bool open);
    void delete_file(const QString &name);
    // Asks for the printer's file list; read it with fileList() afterwards.
    void list_files();
    void import_file(const QString &path);
    void import_info(const QString &path);

    bool isConnected() const;
    QString ip() const { return m_ip; }
    QStringList fileList() const;
    // Reports and questions go to this operator instead of the default one.
    void setOperator(LinkOperator *op) { m_operator = op; }
    // The fixed pauses after delete, list and import (tests shorten them).
    void setPausesEnabled(bool enabled) { m_pauses = enabled; }

signals:
    void send_progress(int total, int written);
    void open_Tcpclint();
    void close_Tcpclint();
    void Down_load(QString path, bool open);
    void repeat_file(QString path);
    void Not_connect(QString ip);
    bool Down_ok(int index);
    void send_message(QByteArray message);
    void open_Netfile(QString name);
    void set_type(bool flag);
    void close_signal();
    // The printer has the file and the overwrite choice said skip.
    void overwrite_skipped(QString path);
    // The transfer was given up without an operator message.
    void download_abandoned(QString path);
    // A file list arrived (fileList() holds it).
    void file_list_ready();

public slots:
    void displayError(QString errorString);
    void repeat_chioce(QString FileName);
    void dropped_show(bool flag);
    bool send_file_OK();

private:
    LinkOperator *linkOperator() const;
    void pause(int ms) const;

    QString m_ip;
    QStringList m_file_list;
    mutable QMutex m_file_list_lock;  // written by the link thread, read by the GUI thread
    std::unique_ptr<OwnedThread> m_thread;
    int m_index = 0;
    QString m_path;
    std::unique_ptr<TCP_handle> m_handle;
    LinkOperator *m_operator = nullptr;
    bool m_pauses = true;
};
