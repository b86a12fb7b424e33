#pragma once
// The three operator message boxes. Every operator message goes through
// them; the caller translates its text in its own context and the box
// translates it again in the context "comglobal".

#include <QCoreApplication>
#include <QList>
#include <QString>

class QWidget;

class messbox
{
    Q_DECLARE_TR_FUNCTIONS(messbox)
public:
    enum Kind { Tip, YesNoCancel, YesNo, Warning };
    enum Answer { Yes = 1, No = 2, Cancel = 3 };

    static bool tip(QWidget *parent, const QString &text);
    // A warning box with its own title (the communication warnings are titled "Warnning").
    static bool warning(QWidget *parent, const QString &title, const QString &text);
    // 1 Yes, 2 No, 3 Cancel or closed.
    static int askYesNoCancel(QWidget *parent, const QString &text);
    // True only for Yes.
    static bool askYesNo(QWidget *parent, const QString &text);

    // The exact style sheets of the boxes.
    static QString tipStyleSheet();
    static QString questionStyleSheet();

    QString spare;  // kept for compatibility with callers that hand a string around
};

// Replaces the modal boxes while it exists: each box records what it would
// have shown and takes the next queued answer instead of waiting for the
// operator. A question with no queued answer counts as closed (Cancel / No).
class MessageBoxScript
{
public:
    struct Shown
    {
        messbox::Kind kind;
        QString title;
        QString text;  // as the box would display it, after translation
    };

    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript &) = delete;
    MessageBoxScript &operator=(const MessageBoxScript &) = delete;

    void answer(int result) { m_answers << result; }
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); m_answers.clear(); }

    static MessageBoxScript *active();
    int take(messbox::Kind kind, const QString &title, const QString &text);

private:
    QList<int> m_answers;
    QList<Shown> m_shown;
};
