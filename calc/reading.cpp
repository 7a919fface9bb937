// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

namespace tessane {
namespace {

// A quoted text longer than this many characters is cut, so that a pasted novel still gives
// a message that fits a message box.
constexpr std::size_t kQuoteLimit = 30;
constexpr char32_t kReplacement = U'\uFFFD';

struct Decoded {
    char32_t cp;        // kReplacement where the bytes are not valid UTF-8
    std::size_t length; // bytes consumed, at least 1
};

// Unicode's well-formed UTF-8 byte sequences (its table 3-7), by their first byte: how long the
// sequence is and the range of its second byte; every later byte is 80..BF. What the table
// leaves out (overlong forms, surrogates, values above U+10FFFF) is refused.
constexpr struct {
    unsigned char first, last; // the first byte
    std::size_t length;
    unsigned char lo, hi; // the second byte
} kSequences[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// Strict UTF-8, one byte at a time where the bytes are no sequence of the table, so that a
// broken sequence never swallows the characters after it.
Decoded decodeAt(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80)
        return {b0, 1};
    const auto *seq = std::find_if(std::begin(kSequences), std::end(kSequences),
                                   [&](const auto &q) { return b0 >= q.first && b0 <= q.last; });
    if (seq == std::end(kSequences) || i + seq->length > s.size())
        return {kReplacement, 1};
    // The first byte's payload: the bits below its length's marker.
    char32_t cp = b0 & (0x7F >> seq->length);
    for (std::size_t k = 1; k < seq->length; ++k) {
        const unsigned char b = byte(i + k);
        if (k == 1 ? (b < seq->lo || b > seq->hi) : (b < 0x80 || b > 0xBF))
            return {kReplacement, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, seq->length};
}

// A code point range, both ends included.
struct Range {
    char32_t first, last;
};

template <std::size_t N> bool inRanges(const Range (&ranges)[N], char32_t cp) {
    const Range *r = std::upper_bound(std::begin(ranges), std::end(ranges), cp,
                                      [](char32_t c, const Range &x) { return c < x.first; });
    return r != std::begin(ranges) && cp <= (r - 1)->last;
}

// Unicode's White_Space: what text copied from a spreadsheet cell, a web page or a document
// brings along around a number (line breaks, no-break and thin spaces), besides what is typed.
constexpr Range kBlanks[] = {
    {U'\t', U'\r'},         {U' ', U' '},           {U'\u0085', U'\u0085'}, {U'\u00A0', U'\u00A0'},
    {U'\u1680', U'\u1680'}, {U'\u2000', U'\u200A'}, {U'\u2028', U'\u2029'}, {U'\u202F', U'\u202F'},
    {U'\u205F', U'\u205F'}, {U'\u3000', U'\u3000'},
};

bool isBlank(char32_t cp) {
    return inRanges(kBlanks, cp);
}

// The signs people type: besides ASCII and full-width, what a Japanese input method gives for
// the minus key in kana mode (the prolonged sound mark), and the minus sign and hyphens that
// keyboards and word processors put in its place.
constexpr struct {
    char32_t cp;
    int sign;
} kSigns[] = {
    {U'+', 1},       // plus
    {U'\uFF0B', 1},  // full-width plus
    {U'-', -1},      // hyphen-minus
    {U'\uFF0D', -1}, // full-width hyphen-minus
    {U'\u2212', -1}, // minus sign
    {U'\u30FC', -1}, // katakana-hiragana prolonged sound mark
    {U'\u2010', -1}, // hyphen
    {U'\u2011', -1}, // non-breaking hyphen
    {U'\u2012', -1}, // figure dash
    {U'\u2013', -1}, // en dash
    {U'\uFE63', -1}, // small hyphen-minus
};

std::optional<int> signOf(char32_t cp) {
    for (const auto &s : kSigns)
        if (s.cp == cp)
            return s.sign;
    return std::nullopt;
}

std::optional<int> digitOf(char32_t cp) {
    if (cp >= U'0' && cp <= U'9')
        return static_cast<int>(cp - U'0');
    if (cp >= U'\uFF10' &&
        cp <= U'\uFF19') // full-width digits, as a Japanese input method types them
        return static_cast<int>(cp - U'\uFF10');
    return std::nullopt;
}

void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// What is drawn as nothing, or moves or breaks the text around it rather than showing
// itself: control characters (Cc), format characters (Cf: zero-width spaces and joiners,
// direction marks, embeddings, overrides and isolates, U+FEFF, …), the line and paragraph
// separators (Zl, Zp) and the other default-ignorable code points (Hangul fillers, variation
// selectors, tags), as of Unicode 15.
constexpr Range kInvisible[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isInvisible(char32_t cp) {
    return inRanges(kInvisible, cp);
}

// "<U+200B>", as Unicode names code points: legible in any font. The Control Pictures
// (U+2400…) would be shorter, but the Japanese fonts the window prefers have none of them,
// nor has DejaVu, and a missing glyph is as blind as the character itself.
void appendCodePointMark(std::string &out, char32_t cp) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "<U+";
    // Four hexadecimal digits at least, as many as the code point needs.
    int shift = cp > 0xFFFFF ? 20 : cp > 0xFFFF ? 16 : 12;
    for (; shift >= 0; shift -= 4)
        out += kHex[(cp >> shift) & 0xF];
    out += '>';
}

// The user's text as it may appear inside a message: valid UTF-8, nothing invisible (a pasted
// line break would tear the message apart, a zero-width space make it contradict itself, a
// direction override turn the rest of it around), at most kQuoteLimit characters.
std::string quotable(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < kQuoteLimit; ++count) {
        const Decoded d = decodeAt(text, i);
        if (isInvisible(d.cp))
            appendCodePointMark(out, d.cp);
        else
            appendUtf8(out, d.cp);
        i += d.length;
    }
    if (i < text.size())
        out += "…";
    return out;
}

// The text without the blanks the rules accept around a number; empty if it is all blanks.
std::string_view withoutBlanksAround(std::string_view text) {
    std::size_t begin = text.size(), end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decodeAt(text, i);
        if (!isBlank(d.cp)) {
            begin = std::min(begin, i);
            end = i + d.length;
        }
        i += d.length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

[[noreturn]] void refuse(ConversionError::Reason reason, std::string_view number) {
    std::string text = quotable(number);
    std::string description = "refused reading: ";
    switch (reason) {
    case ConversionError::Reason::Empty:
        description += "empty";
        break;
    case ConversionError::Reason::NotWholeNumber:
        description += "not a whole number: \"" + text + '"';
        break;
    case ConversionError::Reason::OutOfRange:
        description += "out of range: \"" + text + '"';
        break;
    case ConversionError::Reason::SeveralReadings:
        description += "several readings: \"" + text + '"';
        break;
    }
    throw ConversionError(reason, std::move(text), description);
}

std::int16_t parseReading(std::string_view text) {
    const std::string_view number = withoutBlanksAround(text);
    if (number.empty())
        refuse(ConversionError::Reason::Empty, {});
    // A column or a row copied from a sheet, or lines of a text: its own lines and cells.
    if (std::any_of(number.begin(), number.end(), separatesReadings))
        refuse(ConversionError::Reason::SeveralReadings, number);

    std::size_t i = 0;
    int sign = 1;
    if (const auto s = signOf(decodeAt(number, i).cp)) {
        sign = *s;
        i += decodeAt(number, i).length;
    }
    // Saturates just past the largest magnitude, so any number of digits is read without
    // overflow and still lands out of range.
    constexpr long kSaturated = -long{kLowestReading} + 1;
    long magnitude = 0;
    std::size_t digits = 0;
    while (i < number.size()) {
        const Decoded d = decodeAt(number, i);
        const auto digit = digitOf(d.cp);
        if (!digit)
            break;
        magnitude = std::min(magnitude * 10 + *digit, kSaturated);
        ++digits;
        i += d.length;
    }
    if (digits == 0 || i != number.size())
        refuse(ConversionError::Reason::NotWholeNumber, number);
    const long value = sign * magnitude;
    if (value < kLowestReading || value > kHighestReading)
        refuse(ConversionError::Reason::OutOfRange, number);
    return static_cast<std::int16_t>(value);
}

template <typename Number> std::string decimal(Number value, int precision = 0) {
    char buffer[32];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<Number>)
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                          precision);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

} // namespace

ReadingResult CalculateReading(std::string_view text) {
    ReadingResult result;
    result.Reading = parseReading(text);

    // Each step in double, in this order: the integers below must match exact arithmetic for
    // every reading, and a reordered or fused expression need not.
    const double square = std::pow(static_cast<double>(result.Reading), 2.0);
    result.CorrectedRadius = std::sqrt(square + kRadiusCorrection);
    // %.15g: the radius lies in [8, 32769), where general notation never needs an exponent.
    result.RadiusText = decimal(result.CorrectedRadius, 15);
    result.TessaneValue = kTessaneDividend / result.CorrectedRadius;
    const double whole = std::floor(result.TessaneValue);
    result.WholePart = static_cast<std::int16_t>(whole);
    const double unroundedMinutes = (result.TessaneValue - whole) * 60.0;
    const double minutes = std::floor(unroundedMinutes);
    result.Minutes = static_cast<std::int16_t>(minutes);
    result.Seconds = static_cast<std::int16_t>(std::floor((unroundedMinutes - minutes) * 60.0));

    result.WholePartText = decimal(result.WholePart);
    result.MinutesText = decimal(result.Minutes);
    result.SecondsText = decimal(result.Seconds);
    return result;
}

} // namespace tessane
