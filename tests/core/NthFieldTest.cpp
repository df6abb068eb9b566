/*
 * Tests NthField, which returns the n-th field of a text in which each field ends with ';'. When
 * fewer than n ended fields exist, it returns the last ended one. A text with no ';', and any n
 * below 1, give an empty string.
 */
#include "core/NthField.h"

#include <gtest/gtest.h>

using kolvat::NthField;

namespace {

// Input text, field number counted from 1, and the expected field.
struct FieldCase {
    const char16_t *text;
    int n;
    const char16_t *expected;
};

// Prints the text and n so a failing case is named by its input.
void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << '"' << QString::fromUtf16(c.text).toStdString() << "\" " << c.n;
}

class NthFieldCases : public ::testing::TestWithParam<FieldCase> { };

TEST_P(NthFieldCases, ReturnsTheEndedField)
{
    const FieldCase &c = GetParam();
    // The text is passed as a view, so the literal in the table is read in place.
    EXPECT_EQ(NthField(QStringView(c.text), c.n), QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.text).toStdString() << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NthFieldCases,
    ::testing::Values(FieldCase{u"1;3;0;", 1, u"1"}, FieldCase{u"1;3;0;", 2, u"3"}, FieldCase{u"1;3;0;", 3, u"0"},
                      // Fewer ended fields than n: the last ended field.
                      FieldCase{u"2;", 1, u"2"}, FieldCase{u"2;", 2, u"2"}, FieldCase{u"2;", 3, u"2"},
                      FieldCase{u"0;2;", 5, u"2"}, FieldCase{u"0;3;2;4;系統A;", 5, u"系統A"},
                      // Text after the last ";" is never a field.
                      FieldCase{u"1;3", 2, u"1"}, FieldCase{u"WM_CLOSE", 1, u""}, FieldCase{u"", 1, u""},
                      // Empty fields are fields.
                      FieldCase{u"3;;;", 2, u""}, FieldCase{u";x;", 1, u""}, FieldCase{u";x;", 2, u"x"},
                      // n below 1 cuts nothing.
                      FieldCase{u"1;2;", 0, u""}, FieldCase{u"1;2;", -3, u""}));

} // namespace
