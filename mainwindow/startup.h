#pragma once
// The editor's start-up: from an application object to the shown main
// window, in the fixed order of its steps, and the tear-down in reverse.

#include <QList>
#include <QString>
#include <memory>

class comglobal;
class editproc;
class splashscreen;

class EditorStartup
{
public:
    EditorStartup();
    ~EditorStartup();  // window, comglobal, splash, in that order

    // Runs every step up to the shown main window; returns it.
    editproc *start();

    editproc *window() const { return m_window.get(); }
    const QString &iconDir() const { return m_iconDir; }
    // Progress values the splash showed, in order (for checking the sequence).
    const QList<int> &progressSteps() const { return m_progressSteps; }

private:
    void setProgress(int value);

    QString m_iconDir;
    std::unique_ptr<splashscreen> m_splash;
    std::unique_ptr<comglobal> m_comglobal;
    std::unique_ptr<editproc> m_window;
    QList<int> m_progressSteps;
};
