#pragma once
// A thread that is stopped and joined when its owner lets it go.

#include <QThread>

class OwnedThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
    ~OwnedThread() override
    {
        quit();
        wait();
    }
};
