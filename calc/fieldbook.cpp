// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldbook.h"

namespace tessane {

std::vector<std::string> ResultCells(const ReadingResult &result, const ValueMarks &marks) {
    std::string value = result.WholePartText;
    value.append(marks.whole).append(" ").append(result.MinutesText).append(marks.minutes);
    value.append(" ").append(result.SecondsText).append(marks.seconds);
    return {std::to_string(result.Reading), result.RadiusText, std::move(value)};
}

std::string JoinedCells(const std::vector<std::string> &cells) {
    std::string line;
    for (const std::string &cell : cells) {
        // Compares addresses, not text, so a later cell equal to the first still gets its tab.
        if (&cell != &cells.front())
            line += '\t';
        line += cell;
    }
    return line;
}

void ForEachRow(std::string_view text, std::size_t firstLine, const RowForm &form,
                const std::function<void(const TableRow &)> &each) {
    TableRow row;
    row.line = firstLine;
    std::size_t start = 0;
    // A final separator leaves start at the text's size, so "5\n" gives one row and an empty text
    // none, while "5\n\n7" gives three, the middle one refused as empty.
    for (std::size_t i = 0; start < text.size() || i < text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && !separatesReadings(text[i]))
            continue;
        try {
            row.cells = ResultCells(CalculateReading(text.substr(start, i - start)), form.marks);
            // The row is reused, so an earlier cell's refusal must be cleared here.
            row.refusal.reset();
        } catch (const ConversionError &error) {
            row.cells = {error.quotableText(), form.reason(error)};
            row.refusal = error;
        }
        // The next cell overwrites this row, so a callback that keeps it must copy it, as
        // CalculateTable does.
        each(row);
        if (end)
            break;
        const char separator = text[i];
        // Steps over the LF of a CR LF, which would otherwise add an empty row and count the line
        // twice.
        if (separator == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        // Cells parted by a tab share their line number.
        if (separator == '\n' || separator == '\r')
            ++row.line;
        start = i + 1;
    }
}

std::vector<TableRow> CalculateTable(std::string_view text, const RowForm &form) {
    std::vector<TableRow> rows;
    ForEachRow(text, 1, form, [&rows](const TableRow &row) { rows.push_back(row); });
    return rows;
}

} // namespace tessane
