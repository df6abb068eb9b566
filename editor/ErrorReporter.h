#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Shows the failures of the editor's commands: one error box per failure, or,
// while a batch is open, one box for all failures of the command when its
// outermost batch ends (the same text is listed once).
class ErrorReporter {
public:
    explicit ErrorReporter(QWidget *parent)
        : parent_(parent)
    { }

    void report(const QString &text);

    // Gathers the errors reported during its life; batches nest.
    class Batch {
    public:
        explicit Batch(ErrorReporter &reporter);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ErrorReporter &reporter_;
    };

private:
    QWidget *parent_;
    int depth_ = 0;
    QStringList batched_;
};
