/*
 * Runs a modal dialog that asks for a message file name, starting from the name
 * MessageNames::proposeNew offers, already selected in the edit. OK checks the typed name in
 * order: not empty, accepted by MessageNames::isValid, and, when a file already exists at
 * MessageNames::pathForName, confirmed through messbox. m_name keeps the proposal until a name
 * passes every check, so name() returns the proposal after any other way of closing. Escape is
 * swallowed, and Cancel, which can be hidden, rejects.
 */
#include "files/newmessage.h"

#include "app/messbox.h"
#include "files/messagenames.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

newmessage::newmessage(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Dialog"));
    setModal(true);

    auto *caption = new QLabel(tr("Save File"), this);
    caption->setObjectName(QStringLiteral("label_caption"));
    auto *label = new QLabel(tr("File name:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit_filename"));
    m_tip = new QLabel(this);
    m_tip->setObjectName(QStringLiteral("label_tip"));
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("pb_ok"));
    // Return clicks OK, so Enter runs the same checks as the button.
    m_ok->setShortcut(QKeySequence(QStringLiteral("Return")));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pb_Cancel"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0, 1, 3);
    layout->addWidget(label, 1, 0);
    layout->addWidget(m_edit, 1, 1, 1, 2);
    layout->addWidget(m_tip, 2, 0, 1, 3);
    layout->addWidget(m_ok, 3, 1);
    layout->addWidget(m_cancel, 3, 2);

    connect(m_ok, &QPushButton::clicked, this, &newmessage::on_pb_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &newmessage::on_pb_Cancel_clicked);

    // Set before any input, so name() already returns the proposal if the dialog ends without OK.
    m_name = MessageNames::proposeNew();
    m_edit->setText(m_name);
    // Selecting the whole proposal lets the first keystroke replace it.
    m_edit->selectAll();
}

void newmessage::hideCancel()
{
    m_cancel->hide();
}

void newmessage::keyPressEvent(QKeyEvent *event)
{
    // Escape must not close the dialog; a name is always wanted.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void newmessage::on_pb_ok_clicked()
{
    QString name = m_edit->text();
    // Each failed check overwrites the tip and leaves the dialog open for another try.
    if (name.isEmpty()) {
        m_tip->setText(tr("File name can not be empty!"));
        return;
    }
    if (!MessageNames::isValid(name)) {
        m_tip->setText(tr("File name can not contain \\ / : * ? \" < > | or end with .bin!"));
        return;
    }
    // Only an existing file asks; answering no returns with the dialog open and m_name unchanged.
    if (QFileInfo::exists(MessageNames::pathForName(name)) &&
        !messbox::askYesNo(this, tr("Overwrite previous file?")))
        return;
    // The only place m_name takes a typed name, after every check has passed.
    m_name = name;
    accept();
}

void newmessage::on_pb_Cancel_clicked()
{
    reject();
}
