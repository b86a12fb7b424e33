/*
 * Shows the start-up picture with a progress bar laid over its lower edge; setProgress stores the
 * value, moves the bar and repaints at once.
 */
#include "app/splashscreen.h"

#include <QProgressBar>

splashscreen::splashscreen(const QPixmap &picture) : QSplashScreen(picture), m_bar(new QProgressBar(this))
{
    // The bar spans the full picture width, 30 pixels high, starting 50 pixels above the bottom
    // edge.
    m_bar->setGeometry(0, picture.height() - 50, picture.width(), 30);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar {color:black;font:30px;text-align:center; }"
                                        "QProgressBar::chunk {background-color: rgb(202, 165, 14);}"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
}

void splashscreen::setProgress(int value)
{
    m_progress = value;
    m_bar->setValue(value);
    repaint();  // the event loop is not running yet during start-up
}
