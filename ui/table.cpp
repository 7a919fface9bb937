// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table.h"

#include "controls.h"
#include "eventstep.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace tessane {
namespace {

// A refused line's sentence in the summary names no more than this many lines: a pasted
// novel still gives a message that fits the screen.
constexpr std::size_t kListedRefusals = 10;

// An RTF cell's width in twips, an inch: the same for every row, so that a sheet puts each
// row's cells in the same columns.
constexpr int kRtfCellWidth = 1440;

// A cell's text in RTF: its markup characters escaped, and every character beyond printable
// ASCII as \uN (N its UTF-16 unit, signed as RTF has it, a pair for one beyond the BMP) with
// "?" for a reader that knows no Unicode.
QByteArray rtfText(const QString &text) {
    QByteArray rtf;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}')
            rtf.append('\\').append(char(unit));
        else if (unit >= 0x20 && unit < 0x7F)
            rtf.append(char(unit));
        else
            rtf.append("\\u").append(QByteArray::number(std::int16_t(unit))).append('?');
    }
    return rtf;
}

// The RTF's type on the clipboard. Windows programs read the clipboard format "Rich Text Format":
// Qt registers a type it has no converter for as a format of the type's name, so that name is
// the type there ("text/rtf" would be a format that none reads, and Qt 6.4 registers its
// "application/x-qt-windows-mime;value=" types by their whole names too).
QString rtfMimeType() {
#ifdef Q_OS_WIN
    return QStringLiteral("Rich Text Format");
#else
    return QStringLiteral("text/rtf");
#endif
}

} // namespace

QString tableEntryText() {
    return QCoreApplication::translate("tessane::fieldBook",
                                       "Calculate Clipboard Readings as a Ta&ble");
}

QKeySequence tableEntryKeys() {
    // T for table; Ctrl+T and the box's own keys stay the box's.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
}

QString noReadingsOnClipboard() {
    return QCoreApplication::translate(
        "tessane::fieldBook", "The clipboard holds no readings. Copy a column of staff readings "
                              "from a sheet, or lines of a text, then choose this again.");
}

QString plainReason(const ConversionError &error) {
    QString reason = refusalMessage(error);
    reason.removeIf([](QChar c) {
        return c == QChar(0x200E) || c == QChar(0x200F) ||
               (c >= QChar(0x2066) && c <= QChar(0x2069));
    });
    return reason;
}

const RowForm &tableRowForm() {
    static const RowForm form{
        {ControlName("Label5").caption(), ControlName("Label7").caption(),
         ControlName("Label11").caption()},
        [](const ConversionError &error) { return plainReason(error).toStdString(); }};
    return form;
}

QString tableText(const std::vector<TableRow> &rows) {
    QString text;
    for (const TableRow &row : rows)
        text += QString::fromStdString(JoinedCells(row.cells)) + u'\n';
    return text;
}

QString tableHtml(const std::vector<TableRow> &rows) {
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    for (const TableRow &row : rows) {
        html += QStringLiteral("<tr>");
        for (const std::string &cell : row.cells)
            html += QStringLiteral("<td>") + QString::fromStdString(cell).toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table></body></html>\n");
}

QByteArray tableRtf(const std::vector<TableRow> &rows) {
    // Each row's paragraph in the font and size of a new sheet's cells (LibreOffice's default,
    // 10 points): without them LibreOffice gives the cells its serif text font.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\uc1\n";
    for (const TableRow &row : rows) {
        rtf += "\\trowd";
        for (std::size_t i = 1; i <= row.cells.size(); ++i)
            rtf.append("\\cellx").append(QByteArray::number(int(i) * kRtfCellWidth));
        rtf += "\n\\pard\\plain\\intbl\\f0\\fs20";
        for (const std::string &cell : row.cells)
            rtf.append(' ').append(rtfText(QString::fromStdString(cell))).append("\\cell");
        rtf += "\\row\n";
    }
    return rtf + "}\n";
}

QMimeData *tableMimeData(const std::vector<TableRow> &rows, const QString &text) {
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(tableHtml(rows));
    data->setData(rtfMimeType(), tableRtf(rows));
    return data;
}

QString tableSummary(const std::vector<TableRow> &rows) {
    const auto refused = std::count_if(rows.begin(), rows.end(),
                                       [](const TableRow &row) { return row.refusal.has_value(); });
    //: %n is how many readings were calculated; their rows are now on the clipboard.
    QStringList lines{QCoreApplication::translate(
        "tessane::fieldBook", "Readings calculated: %n. The table is on the clipboard.", nullptr,
        int(rows.size() - refused))};
    if (refused == 0)
        return lines.join(u'\n');
    //: %n is how many lines are no reading; their rows say so in the table, and they follow.
    lines << QCoreApplication::translate(
        "tessane::fieldBook", "Lines refused: %n. Their rows in the table say why:", nullptr,
        int(refused));
    std::size_t listed = 0;
    for (const TableRow &row : rows) {
        if (!row.refusal)
            continue;
        if (listed++ == kListedRefusals)
            break;
        //: %1 is the line's number, %2 why it was refused (a sentence that quotes it).
        lines << QCoreApplication::translate("tessane::fieldBook", "Line %1: %2")
                     .arg(row.line)
                     .arg(refusalMessage(*row.refusal));
    }
    if (std::size_t(refused) > kListedRefusals)
        //: %n is how many refused lines the message does not list.
        lines << QCoreApplication::translate("tessane::fieldBook", "… and %n more.", nullptr,
                                             int(refused - kListedRefusals));
    return lines.join(u'\n');
}

} // namespace tessane
