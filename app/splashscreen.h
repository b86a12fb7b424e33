#pragma once

#include <QSplashScreen>

class QProgressBar;

// The start-up splash picture with a progress bar along its lower edge.
class splashscreen : public QSplashScreen
{
    Q_OBJECT
public:
    explicit splashscreen(const QPixmap &picture);

    void setProgress(int value);
    int progress() const { return m_progress; }
    QProgressBar *progressBar() const { return m_bar; }

private:
    QProgressBar *m_bar;
    int m_progress = 0;
};
