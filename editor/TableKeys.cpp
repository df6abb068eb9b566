/*
 * Sorts Qt key codes into the classes the tables use: modifier and lock keys, the four arrows,
 * both Enter keys, the keys that type a number, and any key that stands for a character.
 */
#include "editor/TableKeys.h"

#include <Qt>

namespace kolvat::TableKeys {

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
    }
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isTypingKey(int key)
{
    // Only the characters of a number (digits, period, minus, comma) and Backspace; letters are
    // not typing keys here.
    return key == Qt::Key_Backspace || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period
        || key == Qt::Key_Minus || key == Qt::Key_Comma;
}

bool isCharacterKey(int key)
{
    // Qt gives Escape, function keys, arrows and modifiers codes from 0x01000000 up; positive
    // codes below that are Unicode characters.
    return key > 0 && key < 0x01000000;
}

} // namespace kolvat::TableKeys
