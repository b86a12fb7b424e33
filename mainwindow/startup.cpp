/*
 * Takes the editor from a read main configuration to a shown main window, advancing a splash
 * screen between steps. Every progress value is both recorded and passed to the splash. The
 * destructor tears down the window, the shared comglobal object and the splash in that order.
 */
#include "mainwindow/startup.h"

#include "app/basedir.h"
#include "app/codepage.h"
#include "app/comglobal.h"
#include "app/globalstate.h"
#include "app/mainconfig.h"
#include "app/records.h"
#include "app/splashscreen.h"
#include "app/translations.h"
#include "dynamic/datecodesetup.h"
#include "dynamic/imagingsources.h"
#include "fonts/fontlibrary.h"
#include "link/linkboxes.h"
#include "mainwindow/editproc.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QMutexLocker>
#include <QPixmap>

EditorStartup::EditorStartup() = default;

EditorStartup::~EditorStartup()
{
    // Explicit resets fix the order; it matches the reverse of the member declarations.
    m_window.reset();
    m_comglobal.reset();
    m_splash.reset();
}

void EditorStartup::setProgress(int value)
{
    // Recorded even when no splash exists, so the sequence can be checked.
    m_progressSteps << value;
    if (m_splash)
        m_splash->setProgress(value);
}

editproc *EditorStartup::start()
{
    GlobalState &state = globals();

    const MainConfig config = MainConfig::read(basedir::mainConfigFile());
    m_iconDir = config.iconDir;
    state.USA_Flag = config.usaFlag;
    state.fontDir = config.fontDir;
    qDebug() << "ICON_DIR:" << m_iconDir;

    // A missing picture gives an empty splash; start-up goes on.
    m_splash = std::make_unique<splashscreen>(QPixmap(basedir::file(QStringLiteral("logo.bmp"))));
    m_splash->show();
    setProgress(10);

    codepage::useUtf8ForLocale();
    translations::buildList();

    {
        QMutexLocker lock(&state.fieldMutex);
        // Cleared under the same mutex other threads use for the field list.
        state.fieldList.clear();
    }
    state.zeroRecords();

    m_comglobal = std::make_unique<comglobal>();
    // Printer links report through the editor's boxes and overwrite dialog.
    LinkBoxes::install();
    setUpDateCodes();

    FontLibrary &fonts = FontLibrary::instance();
    fonts.clear();
    fonts.loadDescriptor(state.fontDir);
    fonts.loadPositionalDescriptor(state.fontDir);
    setProgress(20);
    // Progress rises by two for each font file scanned, starting from 20.
    fonts.scanDirectory(state.fontDir, [this](int filesDone) { setProgress(20 + 2 * filesDone); });
    installImagingSources();

    // s is read back from the splash, not from the recorded list. For example, s = 40 gives w =
    // (100 - 40) / 8 = 7, so the next steps are 47, 54 and 61, then 100.
    const int s = m_splash->progress();
    const int w = (100 - s) / 8;
    setProgress(s + w);

    const int language = state.systeminfo.languageCode;
    // Language codes 7 and 11 get their own families; every other code uses DejaVu Sans.
    const QString family = language == 7    ? QStringLiteral("Malgun Gothic")
                           : language == 11 ? QStringLiteral("Vrinda")
                                            : QStringLiteral("DejaVu Sans");
    QApplication::setFont(QFont(family));

    setProgress(s + 2 * w);
    setProgress(s + 3 * w);

    // Created only after the application font is set and every earlier step has run.
    m_window = std::make_unique<editproc>(m_iconDir);

    setProgress(100);
    m_window->show();
    m_splash->finish(m_window.get());
    return m_window.get();
}
