#include "controls/NValEditBase.h"

#include "controls/NValEditText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace kolvat {

namespace {

// Control characters of the edit commands, as the keyboard produces them.
constexpr char16_t CopyChar = 0x03;
constexpr char16_t PasteChar = 0x16;
constexpr char16_t CutChar = 0x18;
constexpr char16_t UndoChar = 0x1A;
constexpr char16_t EnterChar = u'\r';
constexpr char16_t EscChar = 0x1B;
constexpr char16_t BackspaceChar = u'\b';

// The character a key press types, or a null QChar for keys that type none.
QChar characterOf(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        return QChar(CopyChar);
    if (event->matches(QKeySequence::Paste))
        return QChar(PasteChar);
    if (event->matches(QKeySequence::Cut))
        return QChar(CutChar);
    if (event->matches(QKeySequence::Undo))
        return QChar(UndoChar);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(EnterChar);
    case Qt::Key_Escape: return QChar(EscChar);
    case Qt::Key_Backspace: return QChar(BackspaceChar);
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event->text();
    if (text.isEmpty() || text.front() < QChar(u' '))
        return {};
    // A full-width digit (a Japanese keyboard layout or input method in its
    // full-width mode) types the digit.
    return NValEditText::toHalfWidth(QStringView(text).first(1)).front();
}

// The characters a number is typed with.
bool isNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// Focus that leaves for a popup menu or another application and comes back
// is no change of field.
bool isTransient(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

NValEditBase::NValEditBase(std::unique_ptr<NValEditModel> model, QWidget *parent)
    : QLineEdit(parent),
      model_(std::move(model))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setDragEnabled(false);
    normalColor_ = palette().color(QPalette::Active, QPalette::Text);
    minusColor_ = normalColor_;
    appliedColor_ = normalColor_;
    connect(this, &QLineEdit::textChanged, this, &NValEditBase::adoptText);
    refresh(false);
    loading_ = false;
    model_->takeSaved();
}

NValEditBase::~NValEditBase() = default;

void NValEditBase::setOnKeyPress(KeyPressHandler handler)
{
    onKeyPress_ = std::move(handler);
}

void NValEditBase::setMaxDigits(int maxDigits)
{
    if (model_->setMaxDigits(maxDigits))
        refresh(false);
}

void NValEditBase::setFixDecimal(int fixDecimal)
{
    model_->setFixDecimal(fixDecimal);
    refresh(false);
}

void NValEditBase::setPrmtNegative(bool on)
{
    model_->setPrmtNegative(on);
    refresh(false);
}

void NValEditBase::setPutAComma(bool on)
{
    model_->setPutAComma(on);
    refresh(false);
}

void NValEditBase::setLeadingChar(QChar c)
{
    model_->setLeadingChar(c);
    refresh(false);
}

void NValEditBase::setZeroDisplay(bool on)
{
    model_->setZeroDisplay(on);
    refresh(false);
}

void NValEditBase::setMinusColor(const QColor &color)
{
    minusColor_ = color;
    applyTextColor();
}

void NValEditBase::refresh(bool byUser)
{
    const QString before = shownText_;
    const QString shown = model_->render();
    applyTextColor();
    shownText_ = shown; // set first: adoptText must see this text as ours
    if (text() != shown)
        QLineEdit::setText(shown);
    setCursorPosition(int(shown.size()));
    if (shown == before)
        return;
    if (byUser) {
        undoText_ = before;
        canUndo_ = true;
    } else {
        canUndo_ = false;
    }
    if (!loading_)
        emit OnChange();
}

void NValEditBase::adoptText(const QString &text)
{
    if (text == shownText_)
        return;
    model_->enterText(text);
    refresh(false);
}

void NValEditBase::applyTextColor()
{
    const QColor wanted = model_->showsNegative() ? minusColor_ : normalColor_;
    appliedColor_ = wanted;
    if (palette().color(QPalette::Active, QPalette::Text) == wanted)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, wanted);
    p.setColor(QPalette::Inactive, QPalette::Text, wanted);
    applyingColor_ = true;
    setPalette(p);
    applyingColor_ = false;
}

void NValEditBase::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || applyingColor_)
        return;
    // A new text colour from outside is the colour of non-negative values.
    const QColor color = palette().color(QPalette::Active, QPalette::Text);
    if (color != appliedColor_) {
        normalColor_ = color;
        applyTextColor();
    }
}

void NValEditBase::beep()
{
    QApplication::beep();
    emit beeped();
}

bool NValEditBase::wholeTextSelected() const
{
    return hasSelectedText() && selectedText() == text();
}

void NValEditBase::keyPressEvent(QKeyEvent *event)
{
    QChar key = characterOf(event);
    if (key.isNull()) {
        keyWithoutCharacter(event);
        return;
    }
    if (key == QChar(BackspaceChar)) {
        // Backspace is a key-down command: it takes the last digit off before
        // the character it also types reaches OnKeyPress, which learns of it
        // but can neither stop it nor turn it into another character.
        if (!isReadOnly()) {
            model_->backspace(hasSelectedText());
            refresh(true);
        }
        if (onKeyPress_)
            onKeyPress_(key);
        event->accept();
        return;
    }
    if (onKeyPress_) {
        onKeyPress_(key);
        if (key.isNull()) {
            event->accept();
            return;
        }
    }
    typeCharacter(key, event);
}

void NValEditBase::keyWithoutCharacter(QKeyEvent *event)
{
    if (event->modifiers() & Qt::AltModifier) {
        event->ignore(); // menu and button mnemonics
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_End:
        event->accept(); // the caret stays at the end
        return;
    case Qt::Key_Home:
        selectAll();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!arrowNext_) {
            event->ignore();
            return;
        }
        if (event->key() == Qt::Key_Up)
            focusPreviousChild();
        else
            focusNextChild();
        event->accept();
        return;
    case Qt::Key_Delete:
        if (!isReadOnly()) {
            model_->deleteKey(hasSelectedText(), delAllClear_);
            refresh(true);
        }
        event->accept();
        return;
    default: event->ignore(); return;
    }
}

void NValEditBase::typeCharacter(QChar key, QKeyEvent *event)
{
    switch (key.unicode()) {
    case EnterChar:
        // Without EnterNext, Enter belongs to the window (its default button).
        if (enterNext_) {
            focusNextChild();
            event->accept();
        } else {
            emit returnPressed();
            event->ignore();
        }
        return;
    case EscChar:
        if (!isReadOnly()) {
            model_->restoreSaved();
            refresh(true);
        }
        // Without EnterNext, Esc goes on to the window (its cancel button).
        if (enterNext_)
            event->accept();
        else
            event->ignore();
        return;
    case CopyChar: copy(); break;
    case PasteChar: paste(); break;
    case CutChar: cut(); break;
    case UndoChar: undo(); break;
    default:
        if (!isReadOnly()) {
            const bool refused = model_->typeChar(key, hasSelectedText());
            refresh(true);
            if (refused)
                beep();
        }
        break;
    }
    event->accept();
}

void NValEditBase::paste()
{
    if (isReadOnly())
        return;
    model_->enterText(QGuiApplication::clipboard()->text());
    refresh(true);
}

void NValEditBase::cut()
{
    // Without a selection there is nothing to cut: the value stays, rather
    // than being lost without a copy on the clipboard.
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    model_->clearValue();
    refresh(true);
}

void NValEditBase::deleteSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    model_->clearValue();
    refresh(true);
}

void NValEditBase::undo()
{
    if (isReadOnly() || !canUndo_)
        return;
    model_->enterText(undoText_);
    refresh(true);
}

QMenu *NValEditBase::createEditMenu()
{
    auto *menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
    auto add = [&](const QString &caption, bool enabled, auto slot) {
        QAction *action = menu->addAction(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    add(QStringLiteral("元に戻す(&U)"), editable && canUndo_, &NValEditBase::undo);
    menu->addSeparator();
    add(QStringLiteral("切り取り(&T)"), editable && selection, &NValEditBase::cut);
    add(QStringLiteral("コピー(&C)"), selection, &QLineEdit::copy);
    add(QStringLiteral("貼り付け(&P)"), editable && clipboardText, &NValEditBase::paste);
    add(QStringLiteral("削除(&D)"), editable && selection, &NValEditBase::deleteSelection);
    menu->addSeparator();
    add(QStringLiteral("すべて選択(&A)"), !text().isEmpty() && !wholeTextSelected(), &QLineEdit::selectAll);
    return menu;
}

void NValEditBase::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createEditMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void NValEditBase::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (isTransient(event->reason()))
        return;
    model_->takeSaved();
    if (autoSelect_ && event->reason() != Qt::MouseFocusReason)
        selectAll();
    else
        setCursorPosition(int(text().size()));
}

void NValEditBase::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (isTransient(event->reason()))
        return;
    model_->takeSaved();
    model_->renormalise();
    refresh(false);
}

void NValEditBase::mousePressEvent(QMouseEvent *event)
{
    const bool wasWholeSelected = wholeTextSelected();
    QLineEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A click puts the caret at the end; a field selected whole (as focus by
    // Tab leaves it) stays selected so that typing replaces the number.
    if (wasWholeSelected || wholeTextSelected())
        selectAll();
    else
        setCursorPosition(int(text().size()));
}

void NValEditBase::inputMethodEvent(QInputMethodEvent *event)
{
    // The field keeps the input method off. Text that an input method commits
    // all the same is typed character by character, full-width digits as
    // their half-width digits; any other character is refused with the beep.
    // Nothing composed is shown.
    event->accept();
    QPointer<NValEditBase> self(this);
    for (const QChar c : NValEditText::toHalfWidth(event->commitString())) {
        if (!self)
            return;
        if (!isNumberCharacter(c)) {
            beep();
            continue;
        }
        QKeyEvent key(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        keyPressEvent(&key);
    }
}

} // namespace kolvat
