#include "commandline.h"

#include "helpbox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tessane {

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
    // --version and an option Tessane does not take end the program here, and so does --help.
    parser.process(app);
    if (parser.isSet(help))
        parser.showHelp();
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
