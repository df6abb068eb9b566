/*
 * A Batch raises depth_ while it lives. report shows a text at once when depth_ is 0, and
 * otherwise stores it once. The destructor of the outermost batch joins the stored texts with
 * blank lines into one box.
 */
#include "editor/ErrorReporter.h"

#include "platform/MessageBoxes.h"

void ErrorReporter::report(const QString &text)
{
    if (depth_ > 0) {
        if (!batched_.contains(text))
            batched_ << text;
        return;
    }
    kolvat::ShowError(parent_, text);
}

ErrorReporter::Batch::Batch(ErrorReporter &reporter)
    : reporter_(reporter)
{
    ++reporter_.depth_;
}

ErrorReporter::Batch::~Batch()
{
    // When an inner batch ends, depth goes from 2 to 1 and gathering continues. An outer batch
    // with nothing stored shows no box.
    if (--reporter_.depth_ > 0 || reporter_.batched_.isEmpty())
        return;
    const QString text = reporter_.batched_.join(QStringLiteral("\n\n"));
    // The list is cleared before the modal box opens, so texts from a later batch are never joined
    // to these.
    reporter_.batched_.clear();
    kolvat::ShowError(reporter_.parent_, text);
}
