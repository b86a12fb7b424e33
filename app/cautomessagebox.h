#pragma once

#include <QMessageBox>

// A message box whose text label is at least 450 × 150 pixels.
class CAutoMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override;
};
