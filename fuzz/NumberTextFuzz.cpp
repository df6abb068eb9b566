// The numeric text normaliser of the table editing: what an estimator types
// into a cell (full-width digits, grouping commas, blanks) made ready for the
// fixed-point parser.
#include "core/Fixed.h"
#include "editor/editing/NormalizeNumberText.h"
#include "fuzz/FuzzCheck.h"

using namespace kolvat;
using namespace kolvat::fuzz;

namespace {

// A value as a user in full-width mode types it: full-width digits, sign and
// point, and a full-width comma after every digit of the whole part.
QString fullWidthTyping(const QString &ascii)
{
    QString out;
    const qsizetype point = ascii.indexOf(u'.');
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        const QChar c = ascii[i];
        if (c.isDigit()) {
            out.append(QChar(char16_t(u'０' + (c.unicode() - u'0'))));
            if (point < 0 || i < point)
                out.append(u'，');
        } else if (c == u'-') {
            out.append(u'－');
        } else if (c == u'.') {
            out.append(u'．');
        } else {
            out.append(c);
        }
    }
    return QStringLiteral("\u3000") + out + QStringLiteral(" ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString typed = utf16Of(data, size);
    const QString normalized = NormalizeNumberText(typed);

    FUZZ_CHECK(!normalized.isEmpty());
    FUZZ_CHECK(!normalized.contains(u','));
    FUZZ_CHECK(!normalized.contains(u'，'));
    for (QChar c : normalized) {
        FUZZ_CHECK(!(c >= u'０' && c <= u'９'));
        FUZZ_CHECK(c != u'．' && c != u'＋' && c != u'－' && c != u'\u2212');
    }

    QString error;
    const std::optional<Fixed> value = MoneyFromNumberText(normalized, &error);
    FUZZ_CHECK(value.has_value() == error.isEmpty());
    if (value) {
        // A value read from a cell reads the same when typed back in either
        // width.
        FUZZ_CHECK(MoneyFromNumberText(NormalizeNumberText(value->toText())) == value);
        FUZZ_CHECK(MoneyFromNumberText(NormalizeNumberText(fullWidthTyping(value->toText()))) == value);
    }
    // A whole-number text is a whole value (when it fits).
    if (IsWholeNumberText(normalized) && value)
        FUZZ_CHECK(value->isWhole());
    return 0;
}
