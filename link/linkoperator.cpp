/*
 * Provides the fallback operator that logs warnings and declines every overwrite, plus the
 * process-wide pointer that setDefaultOperator replaces.
 */
#include "link/linkoperator.h"

#include <QDebug>

namespace {
class LoggingOperator : public LinkOperator
{
public:
    void warn(const QString &text) override { qWarning().noquote() << "Warnning:" << text; }
    bool confirmOverwrite(const QString &path) override
    {
        qWarning().noquote() << "not overwriting" << path << "(nobody to ask)";
        return false;
    }
};

LinkOperator *installed = nullptr;
} // namespace

LinkOperator *LinkOperator::defaultOperator()
{
    static LoggingOperator logging;
    // A null installed pointer falls back to the logging operator, so callers never receive null.
    return installed ? installed : &logging;
}

void LinkOperator::setDefaultOperator(LinkOperator *op)
{
    installed = op;
}
