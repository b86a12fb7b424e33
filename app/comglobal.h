#pragma once
// The process-wide object made at start-up once the records are zeroed. It
// prepares the hidden work folder; the date presets and the date-format map
// are loaded beside it by the start-up sequence. Its class name is also the
// translation context in which the message boxes translate every text.

#include <QObject>

class comglobal : public QObject
{
    Q_OBJECT
public:
    explicit comglobal(QObject *parent = nullptr);
    ~comglobal() override;

    static comglobal *instance();  // nullptr before start-up made it

    // Creates "bin/Download_NoSave" in the base directory (one level only: the
    // message folder must exist) and marks it hidden. Failure is not reported.
    static bool createWorkFolder();
};
