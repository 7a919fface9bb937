// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A field book's readings calculated at once: one reading per line of a text, or per cell of a
// column or row copied from a sheet, each read as the window's box reads one, and a row of
// results for each, in the form the window copies its own results in.
#pragma once

#include "reading.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessane {

// What the window writes after each part of the Tessane value (the captions of its labels).
struct ValueMarks {
    std::string_view whole, minutes, seconds;
};

// The cells of a reading's row: the reading, the corrected radius and the Tessane value with
// its marks ("56p 28' 14\""), as the window shows them. A spreadsheet keeps the first two
// numbers and the value one text.
std::vector<std::string> ResultCells(const ReadingResult &result, const ValueMarks &marks);

// How the rows are worded: the marks, and a refusal as the user reads it.
struct RowForm {
    ValueMarks marks;
    std::function<std::string(const ConversionError &)> reason;
};

// One row of the table: a reading's results, or, for a text that gives none, that text as a
// message quotes it and the reason, so that the rows stay in step with the field book's lines.
struct TableRow {
    std::size_t line = 0; // counted from the first line given
    std::vector<std::string> cells;
    std::optional<ConversionError> refusal;
};

// The cells of a row joined as a spreadsheet copies a row: with tabs.
std::string JoinedCells(const std::vector<std::string> &cells);

// Calls `each` with the row of every cell of `text`, in order. Lines end at LF, CR LF or CR, and
// a line break at the end ends the last line rather than starting an empty one; a line's cells
// are separated by tabs (and the other separatesReadings() characters). `firstLine` is the
// number of the text's first line.
void ForEachRow(std::string_view text, std::size_t firstLine, const RowForm &form,
                const std::function<void(const TableRow &)> &each);

// The rows of the whole text, its first line numbered 1.
std::vector<TableRow> CalculateTable(std::string_view text, const RowForm &form);

} // namespace tessane
