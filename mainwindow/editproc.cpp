/*
 * Builds the editor's main window with a Language menu of two exclusive, checkable entries and a
 * Version menu. It labels them all from translations, and keeps the stored language setting, the
 * loaded translation and the checked entry in step each time the language changes.
 */
#include "mainwindow/editproc.h"

#include "app/appsettings.h"
#include "app/translations.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QIcon>
#include <QMenuBar>

editproc::editproc(const QString &iconDir, QWidget *parent) : QMainWindow(parent), m_iconDir(iconDir)
{
    setObjectName(QStringLiteral("editproc"));
    // Must come before retranslate, which reads the first two language actions by index.
    buildMenus();
    setWindowIcon(QIcon(QStringLiteral("%1/editbig.png").arg(m_iconDir)));

    // The stored language is applied and written back at once, so the file
    // always holds the language the window runs in.
    m_language = readSetting(QStringLiteral("Config"), QStringLiteral("language"), 0).toInt();
    translations::load(m_language);
    writeSetting(QStringLiteral("Config"), QStringLiteral("language"), m_language);
    checkLanguageAction();
    retranslate();
    resize(1280, 800);
}

void editproc::buildMenus()
{
    m_menuLanguage = menuBar()->addMenu(QString());
    m_menuLanguage->setObjectName(QStringLiteral("menulanguage"));
    m_languageGroup = new QActionGroup(this);
    m_languageGroup->setExclusive(true);
    // Each action stores its index as data, so checkLanguageAction can match it against
    // m_language; the lambda captures the index by value.
    for (int index = 0; index < 2; ++index) {
        QAction *action = m_menuLanguage->addAction(QString());
        action->setCheckable(true);
        action->setData(index);
        m_languageGroup->addAction(action);
        m_languageActions << action;
        connect(action, &QAction::triggered, this, [this, index] { changeLanguage(index); });
    }
    m_menuVersion = menuBar()->addMenu(QString());
    m_menuVersion->setObjectName(QStringLiteral("menuVersion"));
}

void editproc::retranslate()
{
    setWindowTitle(tr("Printer remote control software"));
    m_menuLanguage->setTitle(tr("Language"));
    m_languageActions.at(0)->setText(tr("English"));
    m_languageActions.at(1)->setText(tr("Chinese"));
    m_menuVersion->setTitle(tr("Version"));
    // Cleared before the entry is added again, so repeated retranslations leave a single version
    // entry.
    m_menuVersion->clear();
    m_menuVersion->addAction(QStringLiteral("1.0.1.9"));
}

void editproc::checkLanguageAction()
{
    // Only English and Chinese have entries; another stored index checks none.
    for (QAction *action : qAsConst(m_languageActions))
        action->setChecked(action->data().toInt() == m_language);
}

void editproc::changeLanguage(int index)
{
    // Follows the same steps as the constructor: load, store, check, relabel.
    m_language = index;
    translations::load(index);
    writeSetting(QStringLiteral("Config"), QStringLiteral("language"), index);
    checkLanguageAction();
    retranslate();
}

void editproc::changeEvent(QEvent *event)
{
    // Relabels on any language change sent to the window, including ones this class did not start.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}
