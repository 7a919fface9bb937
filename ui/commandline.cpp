// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "helpbox.h"
#include "table.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tessane {

namespace {

// Writes in the code page of the console on Windows, as Qt's parser writes its help.
void write(std::FILE *to, const QString &line) {
    const QByteArray bytes = (line + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

// One field book: a row on stdout for each reading, `NAME:LINE: reason` on stderr for each
// refused one. Line by line, so that memory stays flat however long the book.
bool writeTable(std::istream &in, const QString &name) {
    bool allReadings = true;
    std::string line;
    std::size_t number = 0;
    const auto each = [&](const TableRow &row) {
        const std::string joined = JoinedCells(row.cells);
        if (!row.refusal) {
            std::fwrite(joined.data(), 1, joined.size(), stdout);
            std::fputc('\n', stdout);
            return;
        }
        allReadings = false;
        write(stdout, QString::fromStdString(joined));
        write(stderr, name + u':' + QString::number(row.line) + QStringLiteral(": ") +
                          plainReason(*row.refusal));
    };
    // Each line ended again, so that an empty one is a line of its own.
    while (std::getline(in, line))
        ForEachRow(line += '\n', ++number, tableRowForm(), each);
    return allReadings;
}

// --table: the files, or standard input where none is named or for "-"; exits with status 0,
// 1 where a line was refused, 2 where a file could not be read.
[[noreturn]] void answerTable(const QStringList &files) {
    int status = EXIT_SUCCESS;
    const auto refused = [&status] { status = std::max(status, 1); };
    for (const QString &file : files.isEmpty() ? QStringList{QStringLiteral("-")} : files) {
        if (file == u'-') {
            //: Where a refused line comes from when it is read from standard input.
            if (!writeTable(std::cin, QCoreApplication::translate("tessane::commandLine",
                                                                  "(standard input)")))
                refused();
            continue;
        }
        // By its UTF-16 name, which Windows opens whatever its code page.
        std::ifstream in(std::filesystem::path(file.toStdU16String()), std::ios::binary);
        if (!in) {
            //: %1 is a file named on the command line.
            write(stderr,
                  QCoreApplication::applicationName() + QStringLiteral(": ") +
                      QCoreApplication::translate("tessane::commandLine", "%1: cannot be read.")
                          .arg(file));
            status = 2;
            continue;
        }
        if (!writeTable(in, file))
            refused();
    }
    std::fflush(stdout);
    std::exit(status);
}

} // namespace

QString unexpectedArgument(const QString &argument) {
    // Named as Qt's parser names the program in its own refusals.
    return QCoreApplication::applicationName() + QStringLiteral(": ") +
           QCoreApplication::translate("tessane::commandLine", "Unexpected argument '%1'.")
               .arg(argument);
}

void answerCommandLine(const QApplication &app) {
    QCommandLineParser parser;
    // Words after a single dash, as Qt's options are, are named whole where they are refused
    // ("-style" without its value: 'style'), never taken as bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        whatTessaneDoes() + u'\n' +
        QCoreApplication::translate(
            "tessane::commandLine",
            "Qt's own options, such as -platform, -style and -reverse, are taken as well."));
    // Described in Tessane's own words, which its catalogues translate (Qt's have the help
    // option's description in few languages).
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("tessane::commandLine", "Shows this help, and exits."));
    parser.addOption(help);
    parser.addVersionOption();
    const QCommandLineOption table(
        QStringLiteral("table"),
        QCoreApplication::translate(
            "tessane::commandLine",
            "Calculates the staff readings in the files, one a line (or a cell between tabs), "
            "or in standard input where no file or - is named, and writes a row of results for "
            "each to standard output, as the window copies them; each line that is no reading "
            "gets a row that says so, and goes to standard error as FILE:LINE: reason. Exits "
            "with 1 where a line was refused, 2 where a file could not be read."));
    parser.addOption(table);
    // --version and an option Tessane does not take end the program here, and so does --help.
    parser.process(app);
    if (parser.isSet(help))
        parser.showHelp();
    if (parser.isSet(table))
        answerTable(parser.positionalArguments());
    if (parser.positionalArguments().isEmpty())
        return;
    const QString refusal = unexpectedArgument(parser.positionalArguments().constFirst());
#ifdef Q_OS_WIN
    // Tessane.exe has no console: where no one reads its output (no console, no handles handed
    // on), Qt's parser shows its own messages in a message box, and so does this one.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!GetConsoleWindow() && !(startup.dwFlags & STARTF_USESTDHANDLES)) {
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), refusal);
        std::exit(EXIT_FAILURE);
    }
#endif
    std::fputs(qPrintable(refusal + u'\n'), stderr);
    std::exit(EXIT_FAILURE);
}

} // namespace tessane
