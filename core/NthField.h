#pragma once

#include <QString>
#include <QStringView>

namespace kolvat {

// Field n (1-based) of a text whose fields are each ended by ";". Only ended
// fields count: text after the last ";" is never a field. When the text holds
// fewer than n ended fields the last ended field is returned; when it holds
// none (or n < 1) the result is empty.
//   NthField(u"1;3;0;", 2) == "3"
//   NthField(u"2;", 3)     == "2"
//   NthField(u"abc", 1)    == ""
QString NthField(QStringView text, int n);

} // namespace kolvat
