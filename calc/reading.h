// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading calculation: from the text the user typed to every value the window shows.
//
// Plain C++ on purpose: the window links this library, and so do the tests, the benchmarks
// and the fuzzer, without a display or Qt.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tessane {

// The staff readings the calculation takes: the whole numbers a 16-bit signed integer holds.
inline constexpr int kLowestReading = std::numeric_limits<std::int16_t>::min();
inline constexpr int kHighestReading = std::numeric_limits<std::int16_t>::max();
// corrected radius = sqrt(reading² + kRadiusCorrection); Tessane value = kTessaneDividend / radius.
inline constexpr double kRadiusCorrection = 64.0;
inline constexpr double kTessaneDividend = 960.0;

// One calculation, complete: either every field is set or there is no result at all.
struct ReadingResult {
    std::int16_t Reading = 0;
    double CorrectedRadius = 0.0; // sqrt(Reading² + kRadiusCorrection), never below 8
    std::string RadiusText;       // at most 15 significant digits, '.' separator, no exponent
    double TessaneValue = 0.0;    // kTessaneDividend / CorrectedRadius, in (0, 120]
    std::int16_t WholePart = 0;   // 0..120
    std::int16_t Minutes = 0;     // 0..59
    std::int16_t Seconds = 0;     // 0..59
    std::string WholePartText;
    std::string MinutesText;
    std::string SecondsText;
};

// A text that yields no staff reading. The window words the message in the user's language
// from reason() and quotableText(); what() is a short technical description for logs, such as
// `refused reading: not a whole number: "abc"`.
class ConversionError : public std::runtime_error {
public:
    // SeveralReadings: lines or cells of a table (a line break or tab between readings), which
    // the field book's calculation takes one by one (fieldbook.h).
    enum class Reason { Empty, NotWholeNumber, OutOfRange, SeveralReadings };

    ConversionError(Reason reason, std::string quotableText, const std::string &description)
        : std::runtime_error(description), reason_(reason), quotableText_(std::move(quotableText)) {
    }

    Reason reason() const noexcept { return reason_; }

    // The refused text as a message may show it between quotation marks, the same for every
    // reason: without the white space that a reading may have around it, valid UTF-8 (broken
    // bytes become U+FFFD), each character that would not show itself (control and format
    // characters, line and paragraph separators, other default-ignorable ones) written out as
    // "<U+0009>", "<U+200B>" and the like, so that none is invisible, breaks the message's line
    // or reorders it, and cut after 30 characters of the text (a written-out one counts as
    // one), then ending in "…". Empty for Reason::Empty.
    const std::string &quotableText() const noexcept { return quotableText_; }

private:
    Reason reason_;
    std::string quotableText_;
};

// Takes the text whole, as UTF-8. Accepts surrounding white space (Unicode's White_Space:
// spaces of every width, tabs, line breaks), one optional sign (+ - ＋ － − and the minus that
// kana input and word processors give: ー ‐ ‑ ‒ – ﹣) and decimal digits (ASCII or full-width)
// for a value from kLowestReading to kHighestReading; refuses everything else with ConversionError,
// the same way in every locale, a text of several lines or cells as SeveralReadings.
ReadingResult CalculateReading(std::string_view text);

// Where a sheet's copied cells or a text's lines end: tab, line feed, line tabulation, form
// feed, carriage return. Single bytes in UTF-8, which never occur inside another character.
constexpr bool separatesReadings(char c) {
    return c >= '\t' && c <= '\r';
}

} // namespace tessane
