#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

namespace kolvat {

// Refuses text at the point of entry. Whatever the user types, pastes or
// drops into the line edit is checked; a text the check refuses is taken
// back at once (the field shows what it held before, the caret where it
// was), with the beep and a notice giving the check's reason. Text set by
// the program is not checked.
class TextGuard : public QObject {
    Q_OBJECT
public:
    // The reason a text is refused; empty accepts it.
    using Check = std::function<QString(const QString &text)>;

    // Guards edit (the guard belongs to it). The notice has one button
    // bearing `button`.
    static TextGuard *attach(QLineEdit *edit, Check check, const QString &button = QStringLiteral("OK"));
    // Guards edit against text that code page 932 cannot hold, naming the
    // characters ("「€」はこのファイルに保存できません").
    static TextGuard *attachCp932(QLineEdit *edit, const QString &button = QStringLiteral("OK"));

    static QString cp932Refusal(const QString &text);

private:
    TextGuard(QLineEdit *edit, Check check, const QString &button);
    void edited(const QString &text);

    QPointer<QLineEdit> edit_;
    Check check_;
    QString button_;
    QString accepted_;
};

} // namespace kolvat
