#pragma once
// Asks for the name of a new message file. Proposes "New%1" (the first
// number not taken in the message folder); the proposal stands when the
// dialog is closed without OK.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class newmessage : public QDialog
{
    Q_OBJECT
public:
    explicit newmessage(QWidget *parent = nullptr);

    // The accepted name, or the proposal when the dialog was closed without OK.
    QString name() const { return m_name; }
    // Saving without a name is not an option in some flows.
    void hideCancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_pb_ok_clicked();
    void on_pb_Cancel_clicked();

private:
    QLineEdit *m_edit;
    QLabel *m_tip;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_name;
};
