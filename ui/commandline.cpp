#include "commandline.h"

#include "helpbox.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace tessane {
namespace {

class Parser {
public:
    explicit Parser(const QStringList &arguments) {
        // Words after a single dash, as Qt's options are, are named whole where they are
        // refused ("-style" without its value: 'style'), never taken as bundled letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(version);
        parsed = parser.parse(arguments);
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
};

enum class Kind { Answer, Refusal };

#ifdef Q_OS_WIN
// Tessane.exe is a windowed program: it has no console of its own, and what it writes goes
// nowhere unless whoever started it collected its output. Qt's own parser shows its texts in a
// message box then; these, which its show functions cannot carry (the help's layout, the two
// versions), do the same, by the same rule.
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
    writeForTerminal(kind == Kind::Answer ? stdout : stderr, message);
}

QString qtOptions() {
    return QCoreApplication::translate(
        "tessane::commandLine",
        "Qt's own options, such as -platform, -style and -reverse, are taken as well.");
}

#ifdef Q_OS_WIN
// One of the texts of Qt's own parser, from Qt's catalogue.
QString qtParserText(const char *source) {
    return QCoreApplication::translate("QCommandLineParser", source);
}

// Read in a message box, in a proportional font, where the columns of Qt's table (padded with
// spaces for a terminal) would not line up: each option a paragraph of its own, its names on
// the first line. Windows chooses the language by its display language alone.
QString helpText(Parser &parser) {
    QString options;
    for (const QCommandLineOption *option : {&parser.help, &parser.version}) {
        QStringList names;
        for (const QString &name : option->names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        options += QStringLiteral("%1\n%2\n\n")
                       .arg(names.join(QStringLiteral(", ")), option->description());
    }
    return QStringLiteral("%1 %2\n%3\n\n%4\n%5%6\n\n%7\n")
        .arg(qtParserText("Usage: %1")
                 .arg(QFileInfo(QCoreApplication::arguments().constFirst()).fileName()),
             qtParserText("[options]"), whatTessaneDoes(), qtParserText("Options:"), options,
             qtOptions(),
             QCoreApplication::translate(
                 "tessane::commandLine",
                 "The language of the messages is the Windows display language where Tessane has "
                 "it, and English otherwise."));
}
#else
QString helpText(Parser &parser) {
    parser.parser.setApplicationDescription(whatTessaneDoes());
    return QStringLiteral("%1\n%2\n\n%3\n"
                          "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n      %4\n"
                          "  DISPLAY, WAYLAND_DISPLAY\n      %5\n")
        .arg(parser.parser.helpText(), qtOptions(),
             QCoreApplication::translate("tessane::commandLine", "Environment:"),
             QCoreApplication::translate(
                 "tessane::commandLine",
                 "The language of the messages: the first one Tessane has, or English."),
             QCoreApplication::translate("tessane::commandLine",
                                         "The display the window opens on."));
}

// The encoding of the user's locale, read from the environment as the C library reads it (Qt
// switches the program's own locale to a UTF-8 one as it starts). Empty for a locale this
// machine does not have.
QByteArray localeEncoding() {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (!user)
        return {};
    QByteArray encoding(nl_langinfo_l(CODESET, user));
    freelocale(user);
    return encoding;
}

// `utf8` in `encoding`, what it cannot hold transliterated or written as "?"; empty where the C
// library does not know the encoding.
QByteArray converted(QByteArray utf8, const QByteArray &encoding) {
    const iconv_t converter = iconv_open((encoding + "//TRANSLIT").constData(), "UTF-8");
    if (converter == iconv_t(-1))
        return {};
    QByteArray out(utf8.size() * 2 + 16, Qt::Uninitialized);
    char *in = utf8.data();
    std::size_t inLeft = utf8.size();
    std::size_t written = 0;
    for (;;) {
        char *to = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(converter, &in, &inLeft, &to, &outLeft);
        written = out.size() - outLeft;
        if (result != std::size_t(-1) || errno != E2BIG)
            break;
        out.resize(out.size() * 2);
    }
    iconv_close(converter);
    out.truncate(written);
    return out;
}
#endif

} // namespace

void writeForTerminal(std::FILE *stream, const QString &text) {
#ifdef Q_OS_WIN
    const QByteArray bytes = text.toLocal8Bit();
#else
    QByteArray bytes = text.toUtf8();
    const QByteArray encoding = localeEncoding();
    // The C and POSIX locales (ASCII) are taken as UTF-8, as Qt takes them.
    if (!encoding.isEmpty() && encoding != "UTF-8" && encoding != "ANSI_X3.4-1968") {
        const QByteArray inEncoding = converted(bytes, encoding);
        if (!inEncoding.isEmpty())
            bytes = inEncoding;
    }
#endif
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
    std::fflush(stream);
}

void answerCommandLine(const QStringList &arguments) {
    if (arguments.size() <= 1)
        return;
    Parser parser(arguments);
    if (parser.parsed && !parser.parser.isSet(parser.help) &&
        !parser.parser.isSet(parser.version) && parser.parser.positionalArguments().isEmpty())
        return;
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
        std::exit(EXIT_FAILURE);
    }
    if (parser.parser.isSet(parser.help))
        tell(helpText(parser), Kind::Answer);
    else
        tell(QStringLiteral("%1\nQt %2\n").arg(nameAndVersion(), QString::fromLatin1(qVersion())),
             Kind::Answer);
    std::exit(EXIT_SUCCESS);
}

} // namespace tessane
