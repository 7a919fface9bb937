// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldbook.h"
#include "reading.h"
#include "worked_results.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <locale>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using tessane::CalculateReading;
using tessane::ConversionError;
using Reason = tessane::ConversionError::Reason;
using tessane::kHighestReading;
using tessane::kLowestReading;
using tessane::kRadiusCorrection;
using tessane::kTessaneDividend;

namespace tessane::testing {

// A worked example is named by its row.
void PrintTo(const WorkedResult &row, std::ostream *os) {
    *os << row.name;
}

} // namespace tessane::testing

namespace {

// Repeats a whole string, so a character of several UTF-8 bytes can be multiplied; std::string's
// own count constructor repeats a single byte only.
std::string repeat(const std::string &s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// Formats like the calculation's radius text: general notation, 15 significant digits, no trailing
// zeros (17.0 gives "17"), whatever the locale. 32 bytes hold the longest such text, with its
// sign, point and exponent.
std::string g15(double value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

// --- Worked examples -------------------------------------------------------------------------

using tessane::testing::kWorkedResults;
using tessane::testing::WorkedResult;

class WorkedExample : public testing::TestWithParam<WorkedResult> {};

TEST_P(WorkedExample, EveryField) {
    const WorkedResult &e = GetParam();
    const std::string text(e.text);
    const auto r = CalculateReading(text);
    EXPECT_EQ(r.Reading, std::stoi(text));
    EXPECT_EQ(r.RadiusText, e.radius);
    EXPECT_EQ(g15(r.CorrectedRadius), e.radius);
    EXPECT_EQ(g15(r.TessaneValue), e.tessane);
    EXPECT_EQ(r.WholePart, e.whole);
    EXPECT_EQ(r.Minutes, e.minutes);
    EXPECT_EQ(r.Seconds, e.seconds);
    EXPECT_EQ(r.WholePartText, std::to_string(e.whole));
    EXPECT_EQ(r.MinutesText, std::to_string(e.minutes));
    EXPECT_EQ(r.SecondsText, std::to_string(e.seconds));
}

// Named by their rows, so that test names and failures show the row of the table.
INSTANTIATE_TEST_SUITE_P(Readings, WorkedExample, testing::ValuesIn(kWorkedResults),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Which texts yield a reading -------------------------------------------------------------

struct Accepted {
    // An owned string, unlike the names in Example, because generated rows build theirs at run
    // time.
    std::string name;
    std::string text;
    int reading;
};

// Prints the name because the text may be a thousand zeros or hold line breaks and other control
// characters.
void PrintTo(const Accepted &a, std::ostream *os) {
    *os << a.name;
}

// Instantiated twice, from the rows just below and from blanksAndSignsAccepted(); the
// instantiation prefix keeps the two sets of names apart.
class AcceptedText : public testing::TestWithParam<Accepted> {};

// A refusal needs no catch here: GoogleTest reports an exception that leaves the test body as a
// failure of that row.
TEST_P(AcceptedText, GivesTheReading) {
    EXPECT_EQ(CalculateReading(GetParam().text).Reading, GetParam().reading);
}

// The thousand zeros show that length alone refuses nothing: the magnitude stays 0 until the 7.
// For -32768 the magnitude 32768 has no positive 16-bit form, so the row passes only if the sign
// is applied before the range is checked.
INSTANTIATE_TEST_SUITE_P(
    Conversion, AcceptedText,
    testing::Values(Accepted{"plain", "15", 15}, Accepted{"negative", "-15", -15},
                    Accepted{"plus", "+15", 15}, Accepted{"leading_zeros", "000015", 15},
                    Accepted{"minus_zero", "-0", 0}, Accepted{"upper_end", "32767", 32767},
                    Accepted{"lower_end", "-32768", -32768},
                    Accepted{"many_zeros", std::string(1000, '0') + "7", 7},
                    Accepted{"spaces_around", "  15  ", 15}, Accepted{"tabs_around", "\t15\t", 15},
                    Accepted{"ideographic_space", "\u300015\u3000", 15},
                    Accepted{"full_width_digits", "\uFF11\uFF15", 15},
                    Accepted{"full_width_minus", "\uFF0D\uFF16", -6},
                    Accepted{"full_width_plus", "\uFF0B6", 6},
                    Accepted{"minus_sign", "\u22126", -6}, Accepted{"mixed_widths", "1\uFF15", 15}),
    [](const auto &info) { return std::string(info.param.name); });

// A refused text: the reason, and the text as a message quotes it.
struct Refused {
    std::string name;
    std::string text;
    Reason reason;
    std::string quoted;
};

// The text itself would flood a failure report: the huge rows run to about 100000 characters.
void PrintTo(const Refused &r, std::ostream *os) {
    *os << r.name;
}

class RefusedText : public testing::TestWithParam<Refused> {};

TEST_P(RefusedText, GivesTheReasonAndQuotesTheText) {
    try {
        CalculateReading(GetParam().text);
        FAIL() << "accepted";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.reason(), GetParam().reason);
        EXPECT_EQ(e.quotableText(), GetParam().quoted);
        // However long the text, a log line: a few words and the quoted text, not a copy of
        // the input.
        EXPECT_LE(std::string(e.what()).size(), GetParam().quoted.size() + 50) << e.what();
    }
}

// Exactly as long as kQuoteLimit in reading.cpp allows, so it is quoted whole while one more
// character cuts it. A change of that limit needs this, wide30 and the counts of 29 to 31 in the
// rows below changed with it.
const std::string x30 = std::string(30, 'x');
// Each of these characters takes three bytes, 90 in all, which shows that the limit counts
// characters and not bytes.
const std::string wide30 = repeat("\uFF41", 30);

INSTANTIATE_TEST_SUITE_P(
    Conversion, RefusedText,
    testing::Values(
        Refused{"empty", "", Reason::Empty, ""}, Refused{"spaces", "   ", Reason::Empty, ""},
        Refused{"ideographic_spaces", "\u3000\t", Reason::Empty, ""},
        Refused{"letters", "abc", Reason::NotWholeNumber, "abc"},
        Refused{"sign_only", "-", Reason::NotWholeNumber, "-"},
        Refused{"two_signs", "--5", Reason::NotWholeNumber, "--5"},
        Refused{"sign_then_space", "- 5", Reason::NotWholeNumber, "- 5"},
        Refused{"inner_space", "1 5", Reason::NotWholeNumber, "1 5"},
        Refused{"grouping", "1,000", Reason::NotWholeNumber, "1,000"},
        Refused{"fraction", "1.5", Reason::NotWholeNumber, "1.5"},
        Refused{"trailing_point", "15.", Reason::NotWholeNumber, "15."},
        Refused{"exponent", "1e3", Reason::NotWholeNumber, "1e3"},
        Refused{"hexadecimal", "0x10", Reason::NotWholeNumber, "0x10"},
        Refused{"arabic_indic_digits", "\u0661\u0665", Reason::NotWholeNumber, "\u0661\u0665"},
        Refused{"kanji_numeral", "\u5341\u4E94", Reason::NotWholeNumber, "\u5341\u4E94"},
        Refused{"cells_of_a_row", "15\t-1", Reason::SeveralReadings, "15<U+0009>-1"},
        Refused{"pasted_column", "15\n-32768\n32767\n", Reason::SeveralReadings,
                "15<U+000A>-32768<U+000A>32767"},
        Refused{"column_with_a_bad_line", "15\r\nabc", Reason::SeveralReadings,
                "15<U+000D><U+000A>abc"},
        Refused{"above_range", "32768", Reason::OutOfRange, "32768"},
        Refused{"below_range", "-32769", Reason::OutOfRange, "-32769"},
        Refused{"huge", std::string(100000, '9'), Reason::OutOfRange, std::string(30, '9') + "…"},
        Refused{"huge_full_width", repeat("\uFF19", 30000), Reason::OutOfRange,
                repeat("\uFF19", 30) + "…"},
        Refused{"huge_then_letter", std::string(100000, '1') + "x", Reason::NotWholeNumber,
                std::string(30, '1') + "…"},
        Refused{"spaces_before", "  abc", Reason::NotWholeNumber, "abc"},
        Refused{"spaces_after", "abc  ", Reason::NotWholeNumber, "abc"},
        Refused{"spaces_around", "  abc  ", Reason::NotWholeNumber, "abc"},
        Refused{"tab_before", "\tabc", Reason::NotWholeNumber, "abc"},
        Refused{"tab_after", "abc\t", Reason::NotWholeNumber, "abc"},
        Refused{"tabs_around", "\t\tabc\t\t", Reason::NotWholeNumber, "abc"},
        Refused{"ideographic_before", "\u3000abc", Reason::NotWholeNumber, "abc"},
        Refused{"ideographic_after", "abc\u3000", Reason::NotWholeNumber, "abc"},
        Refused{"ideographic_around", "\u3000abc\u3000", Reason::NotWholeNumber, "abc"},
        Refused{"all_kinds_around", " \t\u3000abc\u3000\t ", Reason::NotWholeNumber, "abc"},
        Refused{"blanks_inside_kept", "  1 \u30005\t ", Reason::NotWholeNumber, "1 \u30005"},
        Refused{"sign_then_blank", "\t- 5", Reason::NotWholeNumber, "- 5"},
        Refused{"tab_inside", "a\tb", Reason::SeveralReadings, "a<U+0009>b"},
        Refused{"line_break", "1\n5", Reason::SeveralReadings, "1<U+000A>5"},
        Refused{"carriage_return_inside_padding", " 1\r5 ", Reason::SeveralReadings, "1<U+000D>5"},
        Refused{"nul_inside",
                std::string("1\0"
                            "5",
                            3),
                Reason::NotWholeNumber, "1<U+0000>5"},
        Refused{"unit_separator", "\x1F", Reason::NotWholeNumber, "<U+001F>"},
        Refused{"delete", "1\x7F", Reason::NotWholeNumber, "1<U+007F>"},
        Refused{"c1_next_line", "1\u00855", Reason::NotWholeNumber, "1<U+0085>5"},
        Refused{"c1_first_and_last", "\u0080\u009F", Reason::NotWholeNumber, "<U+0080><U+009F>"},
        Refused{"invalid_utf8_keeps_the_mark", "a\nb\xFF", Reason::SeveralReadings,
                "a<U+000A>b\uFFFD"},
        // Bytes that are no well-formed UTF-8 sequence (Unicode's table of them), each one
        // U+FFFD; the first and last character of each kind of sequence kept whole.
        Refused{"invalid_utf8", "1\xFF", Reason::NotWholeNumber, "1\uFFFD"},
        Refused{"encoded_surrogate", "1\xED\xA0\x80", Reason::NotWholeNumber,
                "1" + repeat("\uFFFD", 3)},
        Refused{"overlong_digit", "\xC0\xB1", Reason::NotWholeNumber, repeat("\uFFFD", 2)},
        Refused{"overlong_three_bytes", "\xE0\x9F\xBF", Reason::NotWholeNumber,
                repeat("\uFFFD", 3)},
        Refused{"overlong_four_bytes", "\xF0\x8F\xBF\xBF", Reason::NotWholeNumber,
                repeat("\uFFFD", 4)},
        Refused{"above_unicode", "\xF4\x90\x80\x80", Reason::NotWholeNumber, repeat("\uFFFD", 4)},
        Refused{"lead_byte_above_unicode", "\xF5\x80\x80\x80", Reason::NotWholeNumber,
                repeat("\uFFFD", 4)},
        Refused{"cut_short", "1\xE3\x81", Reason::NotWholeNumber, "1" + repeat("\uFFFD", 2)},
        Refused{"ends_of_each_sequence",
                "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD\xF0\x90\x80\x80"
                "\xF4\x8F\xBF\xBF",
                Reason::NotWholeNumber,
                "<U+0080>\u07FF\u0800\uD7FF\uE000\uFFFD\U00010000\U0010FFFF"},
        Refused{"out_of_range_spaces", "  40000 ", Reason::OutOfRange, "40000"},
        Refused{"out_of_range_tabs", "\t-40000\t", Reason::OutOfRange, "-40000"},
        Refused{"out_of_range_ideographic", "\u3000\uFF14\uFF10\uFF10\uFF10\uFF10\u3000",
                Reason::OutOfRange, "\uFF14\uFF10\uFF10\uFF10\uFF10"},
        Refused{"out_of_range_long", " " + std::string(100, '9') + "\t", Reason::OutOfRange,
                std::string(30, '9') + "…"},
        Refused{"blanks_only", "\u3000", Reason::Empty, ""},
        Refused{"thirty_characters_whole", x30, Reason::NotWholeNumber, x30},
        Refused{"thirty_one_cut", x30 + "y", Reason::NotWholeNumber, x30 + "…"},
        Refused{"long_cut", std::string(40, 'x') + "y", Reason::NotWholeNumber, x30 + "…"},
        // Padding is not the text: it neither counts towards the thirty nor makes it "longer".
        Refused{"thirty_after_padding", "\u3000\u3000\t" + x30, Reason::NotWholeNumber, x30},
        Refused{"thirty_before_padding", x30 + "  \u3000", Reason::NotWholeNumber, x30},
        // Full-width characters are kept whole, never cut inside a character.
        Refused{"full_width_cut", repeat("\uFF41", 31), Reason::NotWholeNumber, wide30 + "…"},
        // A control character counts as one character of the text, however it is written.
        Refused{"controls_cut", "a" + std::string(40, '\x01') + "b", Reason::NotWholeNumber,
                "a" + repeat("<U+0001>", 29) + "…"}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Blanks and signs as people paste and type them -----------------------------------------

struct Blank {
    const char *name;
    std::string text;
    std::string quoted; // inside a quoted text
    // Between digits: a gap in a number, or where a sheet's cells or a text's lines meet.
    Reason inside = Reason::NotWholeNumber;
};

// Every character Unicode calls white space: what a spreadsheet cell (a line break, CR LF on
// Windows), a web page (no-break spaces) or a document (spaces of every width) brings along.
// Inside a quoted text, controls and separators are written out; the others show as gaps.
const Blank kWhiteSpace[] = {
    {"space", " ", " "},
    {"tab", "\t", "<U+0009>", Reason::SeveralReadings},
    {"line_feed", "\n", "<U+000A>", Reason::SeveralReadings},
    {"vertical_tab", "\v", "<U+000B>", Reason::SeveralReadings},
    {"form_feed", "\f", "<U+000C>", Reason::SeveralReadings},
    {"carriage_return", "\r", "<U+000D>", Reason::SeveralReadings},
    {"crlf", "\r\n", "<U+000D><U+000A>", Reason::SeveralReadings},
    {"next_line", "\u0085", "<U+0085>"},
    {"no_break_space", "\u00A0", "\u00A0"},
    {"ogham_space_mark", "\u1680", "\u1680"},
    {"en_quad", "\u2000", "\u2000"},
    {"em_space", "\u2003", "\u2003"},
    {"figure_space", "\u2007", "\u2007"},
    {"thin_space", "\u2009", "\u2009"},
    {"hair_space", "\u200A", "\u200A"},
    {"line_separator", "\u2028", "<U+2028>"},
    {"paragraph_separator", "\u2029", "<U+2029>"},
    {"narrow_no_break_space", "\u202F", "\u202F"},
    {"medium_mathematical_space", "\u205F", "\u205F"},
    {"ideographic_space", "\u3000", "\u3000"},
};

// One spelling of a sign; the generators put its text in front of digits and work out the expected
// reading from its value.
struct Sign {
    const char *name;
    std::string text;
    // 1 or -1. It multiplies the expected reading and selects which end of the range a row tests.
    int sign;
};

// Lists the same characters as the table in reading.cpp, which is local to that file. A sign added
// there is tested only once it has a row here as well.
const Sign kSigns[] = {
    {"plus", "+", 1},
    {"full_width_plus", "\uFF0B", 1},
    {"hyphen_minus", "-", -1},
    {"full_width_minus", "\uFF0D", -1},
    {"minus_sign", "\u2212", -1},
    {"kana_minus", "\u30FC", -1}, // ー, the minus key in kana mode
    {"hyphen", "\u2010", -1},
    {"non_breaking_hyphen", "\u2011", -1},
    {"figure_dash", "\u2012", -1},
    {"en_dash", "\u2013", -1},
    {"small_hyphen_minus", "\uFE63", -1},
};

// Every blank around the number, on either side, at both ends of the range and with a sign;
// every sign with ASCII and full-width digits, at both ends of the range.
// The ends of the range and the numbers just past them, as text; the magnitudes for a sign of
// the cases' own in front.
const std::string kLowest = std::to_string(kLowestReading);
const std::string kHighest = std::to_string(kHighestReading);
const std::string kBelow = std::to_string(kLowestReading - 1);
const std::string kAbove = std::to_string(kHighestReading + 1);
std::string magnitude(const std::string &number) {
    return number.front() == '-' ? number.substr(1) : number;
}

std::vector<Accepted> blanksAndSignsAccepted() {
    std::vector<Accepted> rows;
    for (const Blank &b : kWhiteSpace) {
        const auto add = [&](const std::string &suffix, const std::string &text, int reading) {
            rows.push_back({b.name + ("_" + suffix), text, reading});
        };
        add("after", "20" + b.text, 20);
        add("before", b.text + "20", 20);
        add("around_lowest", b.text + kLowest + b.text, kLowestReading);
        add("around_highest", b.text + b.text + kHighest + b.text, kHighestReading);
        add("around_kana_minus", b.text + "\u30FC\uFF11\uFF15" + b.text, -15);
    }
    for (const Sign &s : kSigns) {
        const auto add = [&](const std::string &suffix, const std::string &text, int reading) {
            rows.push_back({s.name + ("_" + suffix), text, reading});
        };
        add("15", s.text + "15", s.sign * 15);
        add("full_width_15", s.text + "\uFF11\uFF15", s.sign * 15);
        add("zero", s.text + "0", 0);
        add("end_of_range", s.text + magnitude(s.sign < 0 ? kLowest : kHighest),
            s.sign < 0 ? kLowestReading : kHighestReading);
        add("between_blanks", "\u00A0" + s.text + "7\r\n", s.sign * 7);
    }
    return rows;
}

// Its own prefix is required because AcceptedText already has an instantiation called Conversion.
INSTANTIATE_TEST_SUITE_P(BlanksAndSigns, AcceptedText, testing::ValuesIn(blanksAndSignsAccepted()),
                         [](const auto &info) { return std::string(info.param.name); });

// The same characters where the number does not allow them: a blank inside it, a sign twice,
// after a blank or anywhere but in front; and around numbers that are still refused, which
// the message quotes without them.
std::vector<Refused> blanksAndSignsRefused() {
    std::vector<Refused> rows;
    const auto add = [&](const std::string &name, const std::string &text, Reason reason,
                         const std::string &quoted) {
        rows.push_back({name, text, reason, quoted});
    };
    for (const Blank &b : kWhiteSpace) {
        const std::string name = b.name;
        const std::string &shown = b.quoted;
        add(name + "_inside", b.text + "1" + b.text + "5" + b.text, b.inside, "1" + shown + "5");
        add(name + "_after_sign", "-" + b.text + "5", b.inside, "-" + shown + "5");
        add(name + "_alone", b.text, Reason::Empty, "");
        add(name + "_around_letters", b.text + "abc" + b.text, Reason::NotWholeNumber, "abc");
        add(name + "_around_fraction", b.text + "1.5" + b.text, Reason::NotWholeNumber, "1.5");
        add(name + "_above_range", b.text + kAbove + b.text, Reason::OutOfRange, kAbove);
        add(name + "_below_range", b.text + kBelow + b.text, Reason::OutOfRange, kBelow);
    }
    for (const Sign &s : kSigns) {
        const std::string name = s.name;
        add(name + "_alone", s.text, Reason::NotWholeNumber, s.text);
        add(name + "_twice", s.text + s.text + "5", Reason::NotWholeNumber, s.text + s.text + "5");
        add(name + "_after_minus", "-" + s.text + "5", Reason::NotWholeNumber, "-" + s.text + "5");
        add(name + "_inside", "1" + s.text + "5", Reason::NotWholeNumber, "1" + s.text + "5");
        add(name + "_after", "5" + s.text, Reason::NotWholeNumber, "5" + s.text);
        add(name + "_then_space", s.text + " 5", Reason::NotWholeNumber, s.text + " 5");
        const std::string past = s.text + magnitude(s.sign < 0 ? kBelow : kAbove);
        add(name + "_past_end_of_range", past, Reason::OutOfRange, past);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(BlanksAndSigns, RefusedText, testing::ValuesIn(blanksAndSignsRefused()),
                         [](const auto &info) { return std::string(info.param.name); });

// --- What would not show itself, written out -----------------------------------------------

INSTANTIATE_TEST_SUITE_P(
    Invisible, RefusedText,
    testing::Values(
        Refused{"zero_width_space_after", "15\u200B", Reason::NotWholeNumber, "15<U+200B>"},
        Refused{"zero_width_joiners", "1\u200C\u200D5", Reason::NotWholeNumber,
                "1<U+200C><U+200D>5"},
        Refused{"direction_marks", "\u200E1\u200F\u061C", Reason::NotWholeNumber,
                "<U+200E>1<U+200F><U+061C>"},
        Refused{"embeddings_and_overrides", "\u202A\u202B\u202C\u202D\u202E1",
                Reason::NotWholeNumber, "<U+202A><U+202B><U+202C><U+202D><U+202E>1"},
        Refused{"override_then_letters", "\u202Eabc", Reason::NotWholeNumber, "<U+202E>abc"},
        Refused{"isolates", "\u20661\u2067\u2068\u2069", Reason::NotWholeNumber,
                "<U+2066>1<U+2067><U+2068><U+2069>"},
        Refused{"byte_order_mark", "\uFEFF15", Reason::NotWholeNumber, "<U+FEFF>15"},
        Refused{"word_joiner_and_invisible_operators", "1\u2060\u2061\u2062\u2063\u20645",
                Reason::NotWholeNumber, "1<U+2060><U+2061><U+2062><U+2063><U+2064>5"},
        Refused{"soft_hyphen", "1\u00AD5", Reason::NotWholeNumber, "1<U+00AD>5"},
        Refused{"line_and_paragraph_separators", "1\u2028\u20295", Reason::NotWholeNumber,
                "1<U+2028><U+2029>5"},
        Refused{"mongolian_vowel_separator", "1\u180E", Reason::NotWholeNumber, "1<U+180E>"},
        Refused{"hangul_fillers", "\u115F\u1160\u3164\uFFA0", Reason::NotWholeNumber,
                "<U+115F><U+1160><U+3164><U+FFA0>"},
        Refused{"variation_selectors", "1\uFE0F5\uFE00", Reason::NotWholeNumber,
                "1<U+FE0F>5<U+FE00>"},
        Refused{"combining_grapheme_joiner", "1\u034F", Reason::NotWholeNumber, "1<U+034F>"},
        Refused{"interlinear_annotation", "\uFFF91\uFFFB", Reason::NotWholeNumber,
                "<U+FFF9>1<U+FFFB>"},
        // Beyond the first plane, with as many digits as the code point needs.
        Refused{"tag_and_supplementary_selector", "1\U000E0041\U000E0100", Reason::NotWholeNumber,
                "1<U+E0041><U+E0100>"},
        Refused{"musical_format", "\U0001D1731", Reason::NotWholeNumber, "<U+1D173>1"},
        // What shows itself stays as it is: right-to-left letters (the window isolates them),
        // other scripts' digits, a combining accent, a gap of any width inside the text, the
        // characters just beside those written out.
        Refused{"hebrew", "\u05E9\u05DC\u05D5\u05DD 15", Reason::NotWholeNumber,
                "\u05E9\u05DC\u05D5\u05DD 15"},
        Refused{"arabic_letters_and_digits", "\u0639\u0662\u0663", Reason::NotWholeNumber,
                "\u0639\u0662\u0663"},
        Refused{"combining_accent", "1\u0301", Reason::NotWholeNumber, "1\u0301"},
        Refused{"visible_neighbours", "\u00A0\u2027\u202F\u205F\u2070\u3000x",
                Reason::NotWholeNumber, "\u2027\u202F\u205F\u2070\u3000x"},
        Refused{"replacement_character_itself", "\uFFFD", Reason::NotWholeNumber, "\uFFFD"},
        // However a character is written out, it counts as one of the thirty.
        Refused{"thirty_written_out_whole", repeat("\u200B", 30), Reason::NotWholeNumber,
                repeat("<U+200B>", 30)},
        Refused{"thirty_one_written_out_cut", repeat("\u200B", 31), Reason::NotWholeNumber,
                repeat("<U+200B>", 30) + "…"},
        Refused{"supplementary_written_out_cut", "x" + repeat("\U000E0020", 30),
                Reason::NotWholeNumber, "x" + repeat("<U+E0020>", 29) + "…"}),
    [](const auto &info) { return std::string(info.param.name); });

// Returns the log text of a refusal as a string of its own, since the pointer from what() is valid
// only as long as the exception.
std::string messageFor(const std::string &text) {
    try {
        CalculateReading(text);
    } catch (const ConversionError &e) {
        return e.what();
    }
    // Cannot be mistaken for a refusal, whose text begins with "refused reading: ", so a wrongly
    // accepted input fails the comparison.
    return "(accepted)";
}

// For logs: the reason and the quoted text, in plain words (the user's sentences are the
// window's, in the user's language).
TEST(ConversionError, DescribesItselfForLogs) {
    EXPECT_EQ(messageFor(" \t"), "refused reading: empty");
    EXPECT_EQ(messageFor("\u3000a\u0001b "), "refused reading: not a whole number: \"a<U+0001>b\"");
    EXPECT_EQ(messageFor("\u3000a\tb "), "refused reading: several readings: \"a<U+0009>b\"");
    EXPECT_EQ(messageFor("  40000 "), "refused reading: out of range: \"40000\"");
}

// glibc keeps the folder list it makes from LOCPATH with the locale it loads from there, for
// as long as the process runs; LeakSanitizer, which the sanitizer build runs these tests under,
// would count that as this program's leak.
extern "C" const char *__lsan_default_suppressions() {
    // LeakSanitizer drops a leak when this pattern matches a function, file or module name in the
    // stack trace of the allocation; other leaks are still reported.
    return "leak:argz_add_sep\n";
}

// Under a locale whose decimal separator is a comma, for C and C++ alike: the texts must not
// follow it. On Linux the test's own de_DE.UTF-8, generated into the build tree (LOCPATH); on
// Windows, its runtime's name for German.
TEST(ConversionError, IsTheSameInAnyLocale) {
    const std::string before = messageFor("1,5");
    const double radius = CalculateReading("1").CorrectedRadius;
    struct Restore {
        ~Restore() {
            std::locale::global(std::locale::classic());
            std::setlocale(LC_ALL, "C");
        }
    } restore;
    bool set = false;
    for (const char *name : {"de_DE.UTF-8", "German_Germany.1252"}) {
        try {
            std::locale::global(std::locale(name));
            set = true;
        } catch (const std::runtime_error &) {
            // A C++ library that knows only the C locale: C's alone.
            set = std::setlocale(LC_ALL, name) != nullptr;
        }
        if (set)
            break;
    }
    ASSERT_TRUE(set) << "no German locale here; on Linux the calc_locale test generates it";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(messageFor("1,5"), before);
    for (const WorkedResult &row : kWorkedResults)
        EXPECT_EQ(CalculateReading(row.text).RadiusText, row.radius)
            << "worked result " << row.name;
    EXPECT_EQ(CalculateReading("1").CorrectedRadius, radius);
}

// --- All readings against exact arithmetic ---------------------------------------------------

std::uint64_t isqrt(std::uint64_t n) {
    // Binary search that keeps lo² ≤ n < hi². The upper start, 2³², is above the root of any
    // 64-bit number. It is never squared itself, so no square overflows: mid is at most 2³² - 1.
    std::uint64_t lo = 0, hi = std::uint64_t{1} << 32; // answer in [lo, hi)
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (mid * mid <= n)
            lo = mid;
        else
            hi = mid;
    }
    // Here hi is lo + 1, so lo is the root rounded down: 10 gives 3. Math-library square roots are
    // avoided because they are what this function serves to check.
    return lo;
}

TEST(AllReadings, IntegersMatchExactArithmetic) {
    // 3600 · 960 / sqrt(n) counts the value in sixtieths of sixtieths; its floor is the
    // largest k with k² · n ≤ (3600 · 960)², i.e. isqrt(⌊(3600 · 960)² / n⌋).
    constexpr std::uint64_t a = 3600u * std::uint64_t(kTessaneDividend);
    int mismatches = 0;
    for (int reading = kLowestReading; reading <= kHighestReading; ++reading) {
        const std::uint64_t n =
            std::uint64_t(std::int64_t(reading) * reading) + std::uint64_t(kRadiusCorrection);
        const std::uint64_t sixtieths2 = isqrt(a * a / n);
        const auto r = CalculateReading(std::to_string(reading));
        ASSERT_EQ(r.Reading, reading);
        const bool same = r.WholePart == std::int64_t(sixtieths2 / 3600) &&
                          r.Minutes == std::int64_t(sixtieths2 / 60 % 60) &&
                          r.Seconds == std::int64_t(sixtieths2 % 60);
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << "reading " << reading << ": " << r.WholePart << " " << r.Minutes << " "
                          << r.Seconds << ", exact " << sixtieths2;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(AllReadings, FieldsInRangeAndTextsAgree) {
    // At reading 0.
    const double smallestRadius = std::sqrt(kRadiusCorrection);
    const double largestValue = kTessaneDividend / smallestRadius;
    for (int reading = kLowestReading; reading <= kHighestReading; ++reading) {
        const auto r = CalculateReading(std::to_string(reading));
        ASSERT_GE(r.CorrectedRadius, smallestRadius);
        ASSERT_LT(r.CorrectedRadius, -double(kLowestReading) + 1.0);
        ASSERT_GT(r.TessaneValue, 0.0);
        ASSERT_LE(r.TessaneValue, largestValue);
        ASSERT_GE(r.WholePart, 0);
        ASSERT_LE(r.WholePart, largestValue);
        ASSERT_GE(r.Minutes, 0);
        ASSERT_LE(r.Minutes, 59);
        ASSERT_GE(r.Seconds, 0);
        ASSERT_LE(r.Seconds, 59);
        ASSERT_EQ(r.WholePartText, std::to_string(r.WholePart));
        ASSERT_EQ(r.MinutesText, std::to_string(r.Minutes));
        ASSERT_EQ(r.SecondsText, std::to_string(r.Seconds));

        // The radius text: plain decimal, at most 15 significant digits, no trailing zero,
        // and it reads back as the radius to within those digits.
        const std::string &t = r.RadiusText;
        ASSERT_EQ(t.find_first_not_of("0123456789."), std::string::npos) << t;
        ASSERT_NE(t.back(), '.') << t;
        if (t.find('.') != std::string::npos) {
            ASSERT_NE(t.back(), '0') << t;
        }
        ASSERT_LE(t.size() - (t.find('.') != std::string::npos), 15u) << t;
        double back = 0;
        std::from_chars(t.data(), t.data() + t.size(), back);
        ASSERT_NEAR(back, r.CorrectedRadius, r.CorrectedRadius * 1e-14) << t;
    }
}

TEST(AllReadings, ANegationGivesTheSameResult) {
    for (int reading = 1; reading <= kHighestReading; ++reading) {
        const auto p = CalculateReading(std::to_string(reading));
        const auto n = CalculateReading(std::to_string(-reading));
        ASSERT_EQ(p.RadiusText, n.RadiusText);
        ASSERT_EQ(p.TessaneValue, n.TessaneValue);
        ASSERT_EQ(p.SecondsText, n.SecondsText);
    }
}

// --- A field book's lines and cells, a row each ----------------------------------------------

// A row as expected: a worked result's name, or the reason a cell is refused and the text the
// row quotes.
struct ExpectedRow {
    std::size_t line;
    const char *worked = nullptr;
    Reason reason = Reason::Empty;
    const char *quoted = "";
};

struct Table {
    const char *name;
    std::string text;
    std::vector<ExpectedRow> rows;
};

void PrintTo(const Table &t, std::ostream *os) {
    *os << t.name;
}

class FieldBook : public testing::TestWithParam<Table> {};

// Marks of the test's own, to see each in its place; a refusal's reason by its number.
const tessane::RowForm kForm{{"W", "M", "S"}, [](const ConversionError &e) {
                                 return "reason " + std::to_string(int(e.reason()));
                             }};

TEST_P(FieldBook, RowsInStepWithTheLines) {
    const std::vector<tessane::TableRow> rows = tessane::CalculateTable(GetParam().text, kForm);
    const std::vector<ExpectedRow> &expected = GetParam().rows;
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].line, expected[i].line);
        std::vector<std::string> cells;
        if (expected[i].worked) {
            const WorkedResult &w = tessane::testing::workedResult(expected[i].worked);
            cells = {std::to_string(std::stoi(std::string(w.text))), std::string(w.radius),
                     std::to_string(w.whole) + "W " + std::to_string(w.minutes) + "M " +
                         std::to_string(w.seconds) + "S"};
            EXPECT_FALSE(rows[i].refusal);
        } else {
            cells = {expected[i].quoted, "reason " + std::to_string(int(expected[i].reason))};
            ASSERT_TRUE(rows[i].refusal);
            EXPECT_EQ(rows[i].refusal->reason(), expected[i].reason);
        }
        EXPECT_EQ(rows[i].cells, cells);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldBook,
    testing::Values(
        Table{"nothing", "", {}}, Table{"one_reading", "15", {{1, "fifteen"}}},
        Table{"column_copied_from_a_sheet",
              "15\n-1\n0\n",
              {{1, "fifteen"}, {2, "minus_one"}, {3, "zero"}}},
        Table{"crlf_lines", "15\r\n-32768\r\n", {{1, "fifteen"}, {2, "min"}}},
        Table{"cr_lines", "15\r32767", {{1, "fifteen"}, {2, "max"}}},
        Table{"row_copied_from_a_sheet",
              "15\t-6\t100\n",
              {{1, "fifteen"}, {1, "minus_six"}, {1, "hundred"}}},
        Table{"cells_of_two_lines",
              "15\t6\r\n20\t2\r\n",
              {{1, "fifteen"}, {1, "six"}, {2, "twenty"}, {2, "two"}}},
        Table{"blanks_around_each",
              " 15 \t\u3000\uFF12\uFF10\u00A0\n",
              {{1, "fifteen"}, {1, "twenty"}}},
        Table{"bad_line_in_its_place",
              "15\n12a\n20\n",
              {{1, "fifteen"}, {2, nullptr, Reason::NotWholeNumber, "12a"}, {3, "twenty"}}},
        Table{"out_of_range_line",
              "40000\n959",
              {{1, nullptr, Reason::OutOfRange, "40000"}, {2, "r959"}}},
        Table{
            "blank_line", "15\n\n20", {{1, "fifteen"}, {2, nullptr, Reason::Empty}, {3, "twenty"}}},
        Table{"blank_last_line", "15\n \n", {{1, "fifteen"}, {2, nullptr, Reason::Empty}}},
        Table{"empty_cell", "15\t\t6", {{1, "fifteen"}, {1, nullptr, Reason::Empty}, {1, "six"}}},
        Table{"line_break_alone", "\n", {{1, nullptr, Reason::Empty}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
