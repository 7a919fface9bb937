#include "commandline.h"

#include "helpbox.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tessane {
namespace {

// Qt's own options, as QGuiApplication, QApplication and the X11 platform take them out of
// the arguments: those followed by a value, then those that stand alone. Declared so that they
// pass; the help names a few of them in one sentence.
const char *const kQtOptionsWithValue[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "style",
    "stylesheet",    "display",
    "geometry",      "title",
    "icon",          "name",
    "visual",
};
const char *const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb"};

class Parser {
public:
    explicit Parser(const QStringList &arguments) {
        // Qt's options are words after a single dash (-platform, -style), never bundles of
        // one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        for (const char *name : kQtOptionsWithValue)
            addQtOption(
                QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
        for (const char *name : kQtFlags)
            addQtOption(QCommandLineOption(QString::fromLatin1(name)));
        parsed = parser.parse(arguments);
    }

    bool startsWindow() const {
        return parsed && !parser.isSet(help) && !parser.isSet(version) &&
               parser.positionalArguments().isEmpty();
    }

    QCommandLineParser parser;
    const QCommandLineOption help{
        QStringList{QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("tessane::commandLine", "Shows this help, and exits.")};
    const QCommandLineOption version{
        QStringList{QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("tessane::commandLine",
                                    "Shows the versions of Tessane and of Qt, and exits.")};
    bool parsed = false;

private:
    void addQtOption(QCommandLineOption option) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
};

enum class Kind { Answer, Refusal };

#ifdef Q_OS_WIN
// Tessane.exe is a windowed program: it has no console of its own, and what it writes goes
// nowhere unless whoever started it collected its output. Qt's own parser shows its texts in a
// message box then; these do the same, by the same rule.
bool noOneReads() {
    if (GetConsoleWindow() ||
        qEnvironmentVariableIsSet("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES"))
        return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return !(startup.dwFlags & STARTF_USESTDHANDLES);
}
#endif

void tell(const QString &message, Kind kind) {
#ifdef Q_OS_WIN
    if (noOneReads()) {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(message.utf16()),
                    reinterpret_cast<const wchar_t *>(QCoreApplication::applicationName().utf16()),
                    MB_OK | MB_TOPMOST | MB_SETFOREGROUND |
                        (kind == Kind::Answer ? MB_ICONINFORMATION : MB_ICONERROR));
        return;
    }
#endif
    std::fputs(message.toLocal8Bit().constData(), kind == Kind::Answer ? stdout : stderr);
}

QString helpText(Parser &parser) {
    parser.parser.setApplicationDescription(whatTessaneDoes());
    return QStringLiteral("%1\n%2\n\n%3\n"
                          "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n      %4\n"
                          "  DISPLAY, WAYLAND_DISPLAY\n      %5\n")
        .arg(parser.parser.helpText(),
             QCoreApplication::translate(
                 "tessane::commandLine",
                 "Qt's own options, such as -platform, -style and -reverse, are taken as well."),
             QCoreApplication::translate("tessane::commandLine", "Environment:"),
             QCoreApplication::translate("tessane::commandLine",
                                         "The language of the messages: Japanese or English."),
             QCoreApplication::translate("tessane::commandLine",
                                         "The display the window opens on."));
}

} // namespace

bool commandLineStartsWindow(int argc, char **argv) {
    // Without arguments, as the program is nearly always started, nothing is parsed at all.
    if (argc <= 1)
        return true;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return Parser(arguments).startsWindow();
}

int answerCommandLine(const QStringList &arguments) {
    Parser parser(arguments);
    if (!parser.parsed || !parser.parser.positionalArguments().isEmpty()) {
        // Named as it was started: "tessane" here, "Tessane" for Tessane.exe.
        const QString program = QFileInfo(arguments.value(0)).completeBaseName();
        const QString why = parser.parsed ? QCoreApplication::translate("tessane::commandLine",
                                                                        "Unexpected argument '%1'.")
                                                .arg(parser.parser.positionalArguments().front())
                                          : parser.parser.errorText();
        tell(QStringLiteral("%1: %2\n%3\n")
                 .arg(program, why,
                      //: %1 is the program's name as it was started.
                      QCoreApplication::translate(
                          "tessane::commandLine",
                          "Try '%1 --help' for the options that Tessane takes.")
                          .arg(program)),
             Kind::Refusal);
        return EXIT_FAILURE;
    }
    if (parser.parser.isSet(parser.help))
        tell(helpText(parser), Kind::Answer);
    else
        tell(QStringLiteral("%1\nQt %2\n").arg(nameAndVersion(), QString::fromLatin1(qVersion())),
             Kind::Answer);
    return EXIT_SUCCESS;
}

} // namespace tessane
