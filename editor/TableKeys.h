#pragma once

namespace kolvat::TableKeys {

// How the editable price tables sort the keys they get (Qt key codes).

// Shift, Control, Alt and the lock keys: no key of their own (Shift before
// Shift+Enter).
bool isModifierKey(int key);
bool isArrowKey(int key);
bool isEnterKey(int key);
// The keys that type a number into a cell: Backspace, the digits, the point,
// the minus and the comma, of the keypad and of the main row alike (a laptop
// has no keypad).
bool isTypingKey(int key);
// A key that would type a character (Qt's special keys lie above the
// character range).
bool isCharacterKey(int key);

} // namespace kolvat::TableKeys
