#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;

// The editor's main window.
class editproc : public QMainWindow
{
    Q_OBJECT
public:
    explicit editproc(const QString &iconDir, QWidget *parent = nullptr);

    int languageIndex() const { return m_language; }
    const QList<QAction *> &languageActions() const { return m_languageActions; }

public slots:
    // Loads the translation of `index`, stores the choice and re-labels the window.
    void changeLanguage(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildMenus();
    void retranslate();
    void checkLanguageAction();

    QString m_iconDir;
    int m_language = 0;
    QMenu *m_menuLanguage = nullptr;
    QMenu *m_menuVersion = nullptr;
    QActionGroup *m_languageGroup = nullptr;
    QList<QAction *> m_languageActions;  // index 0 English, 1 Chinese
};
