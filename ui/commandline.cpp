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
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessane {

namespace {

#ifdef Q_OS_WIN
// Tessane.exe is a windowed program, which Windows starts without a console: typed in one, what
// it writes would go nowhere, and Qt's parser would show its help in a message box. An answer
// goes to the console it was typed in instead, on each standard stream for which the program
// was handed no file, pipe or device (`> rows.txt`, `| more` and `> nul` stay as they are), in
// UTF-16, which the console shows whatever its code page. Only for an answer, after which the
// program ends: a window would end with the console, or with Ctrl+C typed there.
HANDLE consoleOut = nullptr;
HANDLE consoleErr = nullptr;

bool handedOn(std::FILE *to) {
    const HANDLE handle = GetStdHandle(to == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
        return true;
    case FILE_TYPE_CHAR:
        return !GetConsoleMode(handle, &mode);
    default:
        return false;
    }
}

void answerInTheConsole() {
    const bool out = handedOn(stdout);
    const bool err = handedOn(stderr);
    // Started with a console of its own (Wine gives one), it writes there.
    if ((out && err) || (!AttachConsole(ATTACH_PARENT_PROCESS) && !GetConsoleWindow()))
        return;
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    consoleOut = out ? nullptr : console;
    consoleErr = err ? nullptr : console;
}

bool inTheConsole(std::FILE *to) {
    return (to == stdout ? consoleOut : consoleErr) != nullptr;
}

bool toTheConsole(std::FILE *to, const QString &text) {
    DWORD written = 0;
    return inTheConsole(to) && WriteConsoleW(to == stdout ? consoleOut : consoleErr, text.utf16(),
                                             DWORD(text.size()), &written, nullptr);
}

// Where what the stream takes goes nowhere (no console, nothing handed on), as when started
// from a shortcut: Qt's parser then shows its messages in a message box, and so does Tessane.
bool unread(std::FILE *to) {
    return !inTheConsole(to) && !handedOn(to);
}

// Typed in a console without `<` or a pipe, a windowed program is handed no standard input:
// what is typed there goes on to the console's shell, which does not wait for the program.
// Looked at as the program starts, before answerInTheConsole() attaches it to the console,
// which gives it that console's keyboard.
const bool inputMissing = [] {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}();
bool noStandardInput() {
    return inputMissing;
}
#else
// Closed (`<&-`), standard input has no descriptor. Looked at as the program starts: the
// application object then takes the lowest free descriptor for its events, which is that one.
const bool inputClosed = fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF;
bool noStandardInput() {
    return inputClosed;
}

void answerInTheConsole() {}
constexpr bool inTheConsole(std::FILE *) {
    return false;
}
constexpr bool toTheConsole(std::FILE *, const QString &) {
    return false;
}
constexpr bool unread(std::FILE *) {
    return false;
}
#endif

// Elsewhere than in a console in the user's code page (on Windows the ANSI code page, as Qt's
// parser writes its help).
void writeText(std::FILE *to, const QString &text) {
    if (toTheConsole(to, text))
        return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

void write(std::FILE *to, const QString &line) {
    writeText(to, line + u'\n');
}

// The answer to --help, --version or what Tessane does not take, and the end of the program.
[[noreturn]] void answer(std::FILE *to, const QString &text, int status) {
    if (unread(to)) {
        QMessageBox box(status == EXIT_SUCCESS ? QMessageBox::Information : QMessageBox::Critical,
                        QCoreApplication::applicationName(), text.trimmed());
        box.exec();
    } else {
        writeText(to, text);
    }
    std::exit(status);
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
            // A row's bytes as they are, but as text to a console.
            if (inTheConsole(stdout)) {
                write(stdout, QString::fromStdString(joined));
            } else {
                std::fwrite(joined.data(), 1, joined.size(), stdout);
                std::fputc('\n', stdout);
            }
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
        if (file == u'-' && noStandardInput()) {
            write(stderr, noInputMessage());
            status = 2;
            continue;
        }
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

QString noInputMessage() {
    return QCoreApplication::applicationName() + QStringLiteral(": ") +
           //: < is the shell's way to hand a file to a program as its standard input.
           QCoreApplication::translate(
               "tessane::commandLine",
               "No standard input to read the readings from: name a file of readings after "
               "--table, or give them with <, as in --table < readings.txt.");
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
    const QCommandLineOption version = parser.addVersionOption();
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
    // Nothing asked: the window opens.
    const bool understood = parser.parse(app.arguments());
    if (understood && parser.optionNames().isEmpty() && parser.positionalArguments().isEmpty())
        return;
    answerInTheConsole();
    // In the words and order of Qt's own answers (QCommandLineParser::process()), but written
    // by answer(), which knows the console.
    if (!understood)
        answer(stderr,
               QCoreApplication::applicationName() + QStringLiteral(": ") + parser.errorText() +
                   u'\n',
               EXIT_FAILURE);
    if (parser.isSet(version))
        answer(stdout, nameAndVersion() + u'\n', EXIT_SUCCESS);
    if (parser.isSet(help))
        answer(stdout, parser.helpText(), EXIT_SUCCESS);
    if (parser.isSet(table))
        answerTable(parser.positionalArguments());
    answer(stderr, unexpectedArgument(parser.positionalArguments().constFirst()) + u'\n',
           EXIT_FAILURE);
}

} // namespace tessane
