// Starts the real editor program offscreen in its own base directory and
// checks that it comes up, prepares its folders and keeps running until quit.

#include "support/testbase.h"

#include <QFileInfo>
#include <QProcess>
#include <QtTest>

class EditorProcessTest : public QObject
{
    Q_OBJECT
private slots:
    void startsAndQuits()
    {
        TestStation station;
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.debug=true"));
        editor.setProcessEnvironment(environment);
        editor.start(builtProgram(QStringLiteral("cij-editor")), {QStringLiteral("--base-dir"), station.path()});
        QVERIFY(editor.waitForStarted(10000));
        // Running after two seconds means start-up finished and the event loop runs.
        QVERIFY(!editor.waitForFinished(2000));
        QVERIFY(QFileInfo(station.file(QStringLiteral("bin/Download_NoSave"))).isDir());
        QVERIFY(QFileInfo::exists(station.file(QStringLiteral("appconfig.ini"))));
        editor.terminate();
        QVERIFY(editor.waitForFinished(10000));
        QVERIFY(editor.readAllStandardError().contains("ICON_DIR:"));
    }
};

QTEST_GUILESS_MAIN(EditorProcessTest)
#include "tst_editor_process.moc"
