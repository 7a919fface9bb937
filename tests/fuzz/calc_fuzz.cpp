// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: any bytes as the text box's text. Either a complete, self-consistent
// result, or ConversionError with a short, valid UTF-8 description and quotable text that
// shows no invisible character; anything else aborts.
#include "reading.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

// Characters that a message would show as nothing, or that would break or reorder it: checked
// here by a list of their own, the best known of each kind, rather than by the calculation's.
bool invisible(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD || cp == 0x034F || cp == 0x061C ||
           cp == 0x115F || cp == 0x1160 || cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 ||
           (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// Unicode's White_Space, which the quoted text must neither start nor end with.
bool whiteSpace(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// An independent check of the message's encoding: well-formed UTF-8 without invisible
// characters; gives the number of characters, or -1. `first` and `last` get the first and
// last character.
long cleanUtf8Length(std::string_view s, char32_t *first = nullptr, char32_t *last = nullptr) {
    long characters = 0;
    for (std::size_t i = 0; i < s.size(); ++characters) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80         ? 1
                        : (b >> 5) == 6  ? 2
                        : (b >> 4) == 14 ? 3
                        : (b >> 3) == 30 ? 4
                                         : 0;
        if (n == 0 || i + n > s.size())
            return -1;
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2)
                return -1;
            cp = cp << 6 | (c & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        if (invisible(cp))
            return -1;
        if (first && characters == 0)
            *first = cp;
        if (last)
            *last = cp;
        i += n;
    }
    return characters;
}

void checkResult(const tessane::ReadingResult &r) {
    const double radius = std::sqrt(std::pow(double(r.Reading), 2.0) + tessane::kRadiusCorrection);
    require(r.CorrectedRadius == radius);
    require(r.TessaneValue == tessane::kTessaneDividend / radius);
    require(r.WholePart >= 0 && r.WholePart <= 120);
    require(r.Minutes >= 0 && r.Minutes <= 59);
    require(r.Seconds >= 0 && r.Seconds <= 59);
    require(r.WholePart == std::floor(r.TessaneValue));
    require(r.WholePartText == std::to_string(r.WholePart));
    require(r.MinutesText == std::to_string(r.Minutes));
    require(r.SecondsText == std::to_string(r.Seconds));
    require(!r.RadiusText.empty() && r.RadiusText.size() <= 16);
    require(r.RadiusText.find_first_not_of("0123456789.") == std::string::npos);
    double back = 0;
    const char *end = r.RadiusText.data() + r.RadiusText.size();
    require(std::from_chars(r.RadiusText.data(), end, back).ptr == end);
    require(std::abs(back - radius) <= radius * 1e-14);

    // The reading round-trips: its plain decimal text gives the same result.
    const auto again = tessane::CalculateReading(std::to_string(r.Reading));
    require(again.Reading == r.Reading && again.RadiusText == r.RadiusText &&
            again.WholePart == r.WholePart && again.Minutes == r.Minutes &&
            again.Seconds == r.Seconds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const auto result = tessane::CalculateReading(text);
        checkResult(result);
        // Blanks pasted around it, as a spreadsheet cell or a web page gives them, change
        // nothing.
        const std::string pasted = "\u00A0" + std::string(text) + "\r\n";
        require(tessane::CalculateReading(pasted).Reading == result.Reading);
    } catch (const tessane::ConversionError &e) {
        using Reason = tessane::ConversionError::Reason;
        // The text a message quotes: clean, and short whatever the input's length (thirty
        // characters, each at most as long as a written-out one such as "<U+E0041>", and "…").
        const std::string &quoted = e.quotableText();
        char32_t first = 0, last = 0;
        const long quotable = cleanUtf8Length(quoted, &first, &last);
        require(quotable >= 0 && quotable <= 30 * 9 + 1);
        require((e.reason() == Reason::Empty) == quoted.empty());
        // Never padding of its own, which a message would show as a gap inside its quotes.
        require(quoted.empty() || (!whiteSpace(first) && !whiteSpace(last)));
        // The description for logs is as clean, and quotes that same text.
        const std::string_view description = e.what();
        require(cleanUtf8Length(description) > 0);
        require(description.find('"' + quoted + '"') != std::string_view::npos ||
                e.reason() == Reason::Empty);
    }
    return 0;
}
