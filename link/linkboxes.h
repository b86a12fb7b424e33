#pragma once
// The editor's face of the printer links: "Warnning" message boxes, the
// overwrite dialog and the wait cursor.

#include "link/linkoperator.h"

#include <QCoreApplication>

class LinkBoxes : public LinkOperator
{
    Q_DECLARE_TR_FUNCTIONS(LinkBoxes)
public:
    void warn(const QString &text) override;
    bool confirmOverwrite(const QString &path) override;
    void setBusy(bool busy) override;

    // Makes the boxes the default operator of every printer link.
    static void install();
};
