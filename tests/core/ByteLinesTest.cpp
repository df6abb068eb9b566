/*
 * Checks ByteLines::split against a table of byte arrays: each returned view is copied into a
 * string and the list is compared with the expected lines. The cases fix the rules. A line feed
 * ends a line, and a final line feed starts no empty line. One carriage return right before a line
 * feed, or at the very end, is dropped, while other carriage returns stay. Empty input gives no
 * lines, and double-byte text passes through untouched.
 */
#include "core/ByteLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kolvat::ByteLines;

namespace {

struct LinesCase {
    const char *name;
    QByteArray bytes;
    std::vector<std::string> expected;
};

// Lets gtest print a failing case by its name rather than by its raw bytes.
void PrintTo(const LinesCase &c, std::ostream *os)
{
    *os << c.name;
}

class ByteLinesCases : public ::testing::TestWithParam<LinesCase> { };

TEST_P(ByteLinesCases, SplitsAtLineFeedsAndDropsTheCarriageReturn)
{
    const LinesCase &c = GetParam();
    std::vector<std::string> lines;
    for (QByteArrayView line : ByteLines::split(c.bytes))
        lines.emplace_back(line.data(), size_t(line.size()));
    EXPECT_EQ(lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ByteLinesCases,
    ::testing::Values(LinesCase{"empty", QByteArray(), {}}, LinesCase{"no_line_end", QByteArray("a"), {"a"}},
                      LinesCase{"final_lf_starts_no_line", QByteArray("a\n"), {"a"}},
                      LinesCase{"crlf_and_lf_mixed", QByteArray("a\r\nb\nc"), {"a", "b", "c"}},
                      LinesCase{"empty_lines_kept", QByteArray("\n\r\nx"), {"", "", "x"}},
                      LinesCase{"cr_at_the_very_end", QByteArray("a\r"), {"a"}},
                      LinesCase{"only_one_cr_dropped", QByteArray("a\r\r\n"), {"a\r"}},
                      LinesCase{"lone_cr_inside_kept", QByteArray("a\rb\n"), {"a\rb"}},
                      // 0x95 0x5C is one double-byte character whose trail byte is "\".
                      LinesCase{
                          "double_byte_text_untouched", QByteArray("\x95\x5C\r\n\x82\xA0"), {"\x95\x5C", "\x82\xA0"}}),
    [](const ::testing::TestParamInfo<LinesCase> &paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
