#include "app/cautomessagebox.h"

#include <QLabel>

void CAutoMessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    if (auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumSize(450, 150);
    // Run the base handling again so the box lays itself out for the new minimum.
    QMessageBox::showEvent(event);
}
