#include "reading.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <ostream>
#include <string>

using tessane::CalculateReading;
using tessane::ConversionError;
using Reason = tessane::ConversionError::Reason;

namespace {

std::string repeat(const std::string &s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

std::string g15(double value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, r.ptr);
}

// --- Worked examples -------------------------------------------------------------------------

struct Example {
    const char *name;
    const char *text;
    const char *radius;
    const char *tessane; // 15 significant digits
    int whole, minutes, seconds;
};

// Named rows, so that test names and failures show the row rather than the bytes.
void PrintTo(const Example &e, std::ostream *os) {
    *os << e.text;
}

class WorkedExample : public testing::TestWithParam<Example> {};

TEST_P(WorkedExample, EveryField) {
    const Example &e = GetParam();
    const auto r = CalculateReading(e.text);
    EXPECT_EQ(r.Reading, std::stoi(e.text));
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

INSTANTIATE_TEST_SUITE_P(
    Readings, WorkedExample,
    testing::Values(Example{"zero", "0", "8", "120", 120, 0, 0},
                    Example{"one", "1", "8.06225774829855", "119.07334520564", 119, 4, 24},
                    Example{"minus_one", "-1", "8.06225774829855", "119.07334520564", 119, 4, 24},
                    Example{"two", "2", "8.24621125123532", "116.41710001744", 116, 25, 1},
                    Example{"six", "6", "10", "96", 96, 0, 0},
                    Example{"minus_six", "-6", "10", "96", 96, 0, 0},
                    Example{"fifteen", "15", "17", "56.4705882352941", 56, 28, 14},
                    Example{"minus_fifteen", "-15", "17", "56.4705882352941", 56, 28, 14},
                    Example{"hundred", "100", "100.319489631876", "9.5694266739468", 9, 34, 9},
                    Example{"r959", "959", "959.033367511267", "1.00100792372975", 1, 0, 3},
                    Example{"r960", "960", "960.03333275465", "0.999965279586122", 0, 59, 59},
                    Example{"r28800", "28800", "28800.0011111111", "0.0333333320473252", 0, 1, 59},
                    Example{"max", "32767", "32767.0009765923", "0.0292977682237625", 0, 1, 45},
                    Example{"min", "-32768", "32768.0009765625", "0.0292968741268851", 0, 1, 45}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Which texts yield a reading -------------------------------------------------------------

struct Accepted {
    const char *name;
    std::string text;
    int reading;
};

void PrintTo(const Accepted &a, std::ostream *os) {
    *os << a.name;
}

class AcceptedText : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedText, GivesTheReading) {
    EXPECT_EQ(CalculateReading(GetParam().text).Reading, GetParam().reading);
}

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

struct Refused {
    const char *name;
    std::string text;
    Reason reason;
};

void PrintTo(const Refused &r, std::ostream *os) {
    *os << r.name;
}

class RefusedText : public testing::TestWithParam<Refused> {};

TEST_P(RefusedText, ThrowsWithTheRightKindOfMessage) {
    try {
        CalculateReading(GetParam().text);
        FAIL() << "accepted";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.reason(), GetParam().reason);
        const std::string message = e.what();
        EXPECT_NE(message.find("-32768 to 32767"), std::string::npos) << message;
        EXPECT_LT(message.size(), 200u) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conversion, RefusedText,
    testing::Values(Refused{"empty", "", Reason::Empty}, Refused{"spaces", "   ", Reason::Empty},
                    Refused{"ideographic_spaces", "\u3000\t", Reason::Empty},
                    Refused{"letters", "abc", Reason::NotWholeNumber},
                    Refused{"sign_only", "-", Reason::NotWholeNumber},
                    Refused{"two_signs", "--5", Reason::NotWholeNumber},
                    Refused{"sign_then_space", "- 5", Reason::NotWholeNumber},
                    Refused{"inner_space", "1 5", Reason::NotWholeNumber},
                    Refused{"grouping", "1,000", Reason::NotWholeNumber},
                    Refused{"fraction", "1.5", Reason::NotWholeNumber},
                    Refused{"trailing_point", "15.", Reason::NotWholeNumber},
                    Refused{"exponent", "1e3", Reason::NotWholeNumber},
                    Refused{"hexadecimal", "0x10", Reason::NotWholeNumber},
                    Refused{"arabic_indic_digits", "\u0661\u0665", Reason::NotWholeNumber},
                    Refused{"kanji_numeral", "\u5341\u4E94", Reason::NotWholeNumber},
                    Refused{"line_break", "15\n", Reason::NotWholeNumber},
                    Refused{"nul_inside",
                            std::string("1\0"
                                        "5",
                                        3),
                            Reason::NotWholeNumber},
                    Refused{"invalid_utf8", "1\xFF", Reason::NotWholeNumber},
                    Refused{"encoded_surrogate", "1\xED\xA0\x80", Reason::NotWholeNumber},
                    Refused{"overlong_digit", "\xC0\xB1", Reason::NotWholeNumber},
                    Refused{"above_range", "32768", Reason::OutOfRange},
                    Refused{"below_range", "-32769", Reason::OutOfRange},
                    Refused{"huge", std::string(100000, '9'), Reason::OutOfRange},
                    Refused{"huge_full_width", repeat("\uFF19", 30000), Reason::OutOfRange},
                    Refused{"huge_then_letter", std::string(100000, '1') + "x",
                            Reason::NotWholeNumber}),
    [](const auto &info) { return std::string(info.param.name); });

std::string messageFor(const std::string &text) {
    try {
        CalculateReading(text);
    } catch (const ConversionError &e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ConversionMessage, QuotesTheTextAndSaysWhatIsExpected) {
    EXPECT_EQ(messageFor("abc"),
              "“abc” is not a whole number. A staff reading is a whole number from -32768 to "
              "32767.");
    EXPECT_EQ(messageFor("  40000 "),
              "“40000” is out of range. A staff reading is a whole number from -32768 to 32767.");
    EXPECT_EQ(messageFor(""), "Enter a staff reading: a whole number from -32768 to 32767.");
}

TEST(ConversionMessage, CutsLongTextsAndKeepsTheMessageValid) {
    EXPECT_EQ(messageFor(std::string(40, 'x') + "y"),
              "“" + std::string(30, 'x') +
                  "…” is not a whole number. A staff reading is a whole number from -32768 to "
                  "32767.");
    // Thirty full-width characters are kept whole, never cut inside a character.
    const std::string wide = repeat("\uFF41", 40);
    EXPECT_EQ(messageFor(wide).substr(0, 3 + 30 * 3 + 3), "“" + wide.substr(0, 90) + "…");
    // Control characters and broken bytes never reach the message box as they are.
    EXPECT_EQ(messageFor("a\nb\xFF").substr(0, 14), "“a\uFFFDb\uFFFD”");
}

// A message in another language quotes the same text as what() does.
TEST(ConversionMessage, GivesTheTextItQuotes) {
    const struct {
        std::string text;
        std::string quotable;
    } cases[] = {
        {"abc", "abc"},
        {"  40000 ", "40000"},
        {"\u3000", ""},
        {std::string(40, 'x') + "y", std::string(30, 'x') + "…"},
        {"a\nb\xFF", "a\uFFFDb\uFFFD"},
        {repeat("\uFF41", 31), repeat("\uFF41", 30) + "…"},
    };
    for (const auto &c : cases) {
        try {
            CalculateReading(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.quotableText(), c.quotable) << c.text;
            if (e.reason() != Reason::Empty) {
                EXPECT_EQ(std::string(e.what()).rfind("“" + c.quotable + "” ", 0), 0u) << e.what();
            }
        }
    }
}

TEST(ConversionMessage, IsTheSameInAnyLocale) {
    const std::string before = messageFor("1,5");
    const double radius = CalculateReading("1").CorrectedRadius;
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "C.UTF-8")) {
        EXPECT_EQ(messageFor("1,5"), before);
        EXPECT_EQ(CalculateReading("1").RadiusText, "8.06225774829855");
        EXPECT_EQ(CalculateReading("1").CorrectedRadius, radius);
    }
    std::setlocale(LC_ALL, "C");
}

// --- All readings against exact arithmetic ---------------------------------------------------

std::uint64_t isqrt(std::uint64_t n) {
    std::uint64_t lo = 0, hi = std::uint64_t{1} << 32; // answer in [lo, hi)
    while (hi - lo > 1) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (mid * mid <= n)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

TEST(AllReadings, IntegersMatchExactArithmetic) {
    // 3600 · 960 / sqrt(n) counts the value in sixtieths of sixtieths; its floor is the
    // largest k with k² · n ≤ (3600 · 960)², i.e. isqrt(⌊(3600 · 960)² / n⌋).
    constexpr std::uint64_t a = 3600u * 960u;
    int mismatches = 0;
    for (int reading = -32768; reading <= 32767; ++reading) {
        const std::uint64_t n = std::uint64_t(std::int64_t(reading) * reading) + 64u;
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
    for (int reading = -32768; reading <= 32767; ++reading) {
        const auto r = CalculateReading(std::to_string(reading));
        ASSERT_GE(r.CorrectedRadius, 8.0);
        ASSERT_LT(r.CorrectedRadius, 32769.0);
        ASSERT_GT(r.TessaneValue, 0.0);
        ASSERT_LE(r.TessaneValue, 120.0);
        ASSERT_GE(r.WholePart, 0);
        ASSERT_LE(r.WholePart, 120);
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
    for (int reading = 1; reading <= 32767; ++reading) {
        const auto p = CalculateReading(std::to_string(reading));
        const auto n = CalculateReading(std::to_string(-reading));
        ASSERT_EQ(p.RadiusText, n.RadiusText);
        ASSERT_EQ(p.TessaneValue, n.TessaneValue);
        ASSERT_EQ(p.SecondsText, n.SecondsText);
    }
}

} // namespace
