// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A field book's table as the user meets it, from the window's entry and from --table: the
// rows of calc/fieldbook.h worded with the window's marks and in the user's language, as plain
// text and as HTML and RTF tables, and the one message that tells how it went.
#pragma once

#include "fieldbook.h"

#include <QByteArray>
#include <QKeySequence>
#include <QString>

#include <vector>

class QMimeData;

namespace tessane {

// The window's entry that calculates the readings on the clipboard, with its access key marked
// by &, and its keys.
QString tableEntryText();
QKeySequence tableEntryKeys();

// The window's marks after the Tessane value's parts (its labels' captions), and a refusal's
// reason as the window words it, in the language of the catalogues in force.
const RowForm &tableRowForm();

// A refusal's reason as a line of plain text shows it: without the direction marks that keep
// a message box's sentence in order, which a terminal or a cell has no use for (and a Windows
// code page cannot write).
QString plainReason(const ConversionError &error);

// The rows as a sheet copies them: cells between tabs, a line each, each line ended.
QString tableText(const std::vector<TableRow> &rows);
// The rows as an HTML table, a cell each, which spreadsheets paste into cells as they are.
QString tableHtml(const std::vector<TableRow> &rows);
// The same table as RTF, which LibreOffice Calc takes before HTML and pastes without asking
// how to read it (it asks at every HTML paste). Seven-bit text, as RTF is.
QByteArray tableRtf(const std::vector<TableRow> &rows);

// The rows for the clipboard, in every form a sheet pastes as cells (HTML for Gnumeric, RTF for
// LibreOffice Calc), with `text` for whatever takes plain text (an editor, a terminal, the box).
QMimeData *tableMimeData(const std::vector<TableRow> &rows, const QString &text);

// What the entry says where the clipboard holds no text, or only blanks.
QString noReadingsOnClipboard();

// How many readings were calculated and which lines were refused (number, quoted text and
// reason), in the user's language.
QString tableSummary(const std::vector<TableRow> &rows);

} // namespace tessane
