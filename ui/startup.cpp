#include "startup.h"

#include "buildinfo.h"
#include "commandline.h"
#include "eventstep.h"
#include "form1.h"
#include "helpbox.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace tessane {
namespace {

// The program's own texts in the user's language, loaded before the application object exists
// so that even the message for a missing display can use them. Null where the user reads
// English, the language of the source texts.
QTranslator *ownTranslation = nullptr;

QtMessageHandler qtHandler = nullptr;

// The arguments as the application object takes its own out of them, in place.
int *startArgc = nullptr;
char **startArgv = nullptr;

// Set for the start again without a display (answerWithoutDisplay()); never the user's.
constexpr char kAnswerOnly[] = "TESSANE_ANSWER_WITHOUT_DISPLAY";
// Whether this is that start.
bool answerOnly = false;

// Qt's messages while the application object is being made, held back until it is known
// whether a display could be opened: without one, Qt's own account of the failure
// ("could not connect to display", "Could not load the Qt platform plugin") only gets in the
// way of the program's message. Copied out, as the context Qt passes lives only for the call.
struct HeldMessage {
    QtMsgType type;
    const char *file; // file, function and category: literals and static categories in Qt
    int line;
    const char *function;
    const char *category;
    QString text;
};
std::mutex heldLock;
std::vector<HeldMessage> held;
bool holding = true;

void passOn(const HeldMessage &m) {
    qtHandler(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
}

void passOnHeld() {
    for (const HeldMessage &m : held)
        passOn(m);
    held.clear();
}

QString startText(const char *source) {
    const QString text =
        ownTranslation ? ownTranslation->translate("tessane::openApplication", source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

[[noreturn]] void sayNoDisplay() {
    writeForTerminal(
        stderr,
        QStringLiteral("tessane: %1\n%2\n")
            .arg(startText(QT_TRANSLATE_NOOP("tessane::openApplication",
                                             "cannot open a window: no display could be opened.")),
                 startText(QT_TRANSLATE_NOOP(
                     "tessane::openApplication",
                     "Start Tessane from a graphical session, or set DISPLAY (X11) or "
                     "WAYLAND_DISPLAY (Wayland)."))));
    std::_Exit(EXIT_FAILURE);
}

// Whether Qt's messages so far say that no display could be reached, as the X11 and Wayland
// platforms put it. Any other failure (a platform plugin that is not there, or one that does not
// load) is Qt's to explain: it names the plugin.
bool noDisplayReached() {
    for (const HeldMessage &m : held) {
        if ((qstrcmp(m.category, "qt.qpa.xcb") == 0 &&
             m.text.startsWith(QLatin1String("could not connect to display"))) ||
            (qstrcmp(m.category, "qt.qpa.wayland") == 0 &&
             m.text.startsWith(QLatin1String("Failed to create wl_display"))))
            return true;
    }
    return false;
}

// Without a display, the application object that takes Qt's options out of the command line
// cannot be made, and the rest could not be read: by then Qt has taken out those of the
// platform (-platform, -display, ...) but not yet the others (-style, -reverse, ...). The
// program starts once more, with what is left, on Qt's offscreen platform, which needs no
// display: there Qt takes out the rest, and --help, --version and a refusal are answered as
// with a display; where the window was to open, it says that there is no display. Windows
// always has its display.
void answerWithoutDisplay() {
#ifndef Q_OS_WIN
    if (*startArgc <= 1 || answerOnly)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv(kAnswerOnly, "1");
    // What Qt says of the stand-in platform is not the user's concern, nor a reason to stop.
    qunsetenv("QT_FATAL_WARNINGS");
    qunsetenv("QT_FATAL_CRITICALS");
    // What Qt has left, ended by a null as exec wants it: the X11 platform leaves its list
    // shorter without ending it.
    std::vector<char *> left(startArgv, startArgv + *startArgc);
    left.push_back(nullptr);
    std::fflush(stderr);
    execv("/proc/self/exe", left.data());
#endif
}

bool diagnosticsAsked() {
    return qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ||
           qEnvironmentVariableIsSet("QT_LOGGING_RULES");
}

// Where Qt may abort right after the message (QT_FATAL_WARNINGS, QT_FATAL_CRITICALS).
bool mayBeFatal(QtMsgType type) {
    return type == QtFatalMsg ||
           ((type == QtWarningMsg || type == QtCriticalMsg) &&
            qEnvironmentVariableIsSet("QT_FATAL_WARNINGS")) ||
           (type == QtCriticalMsg && qEnvironmentVariableIsSet("QT_FATAL_CRITICALS"));
}

// Qt reports a platform it cannot start as a fatal message and aborts; while the application
// object is being made, a fatal message becomes an ordinary failed start instead. A message
// that Qt is told to make fatal ends the start as well, so that it never ends in silence.
void holdDuringStart(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    const std::lock_guard lock(heldLock);
    if (!holding) {
        qtHandler(type, context, message);
        return;
    }
    held.push_back({type, context.file, context.line, context.function, context.category, message});
    if (!mayBeFatal(type))
        return;
    if (noDisplayReached()) {
        // Where the display is the trouble, Qt's account of it is left out unless asked for.
        if (diagnosticsAsked())
            passOnHeld();
        answerWithoutDisplay();
        sayNoDisplay();
    }
    passOnHeld();
    if (type == QtFatalMsg) {
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

// Where the locale's characters are not UTF-8 (LANG=C, say), Qt switches its character type
// to a UTF-8 one as it starts, which is what the program needs; newer versions of Qt say so in
// four lines on every start, even before --help's text. The notice is passed over; anything
// else, such as Qt failing to switch, still goes to the handler before.
QtMessageHandler beforeLocaleFilter = nullptr;
void withoutLocaleSwitchNotice(QtMsgType type, const QMessageLogContext &context,
                               const QString &message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Detected locale \"")) &&
        message.contains(QLatin1String("and has switched to")) &&
        !qEnvironmentVariableIsSet("QT_FATAL_WARNINGS")) // where it ends the start, it is said
        return;
    beforeLocaleFilter(type, context, message);
}

// The catalogue of the first of the user's interface languages that the program has, or null
// where English comes first (the source texts need none) or the program has none of them.
std::unique_ptr<QTranslator> findOwnTranslation() {
    for (const QString &name : QLocale::system().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            break;
        auto own = std::make_unique<QTranslator>();
        if (own->load(language, QStringLiteral("tessane"), QStringLiteral("_"),
                      QStringLiteral(":/i18n")))
            return own;
    }
    return nullptr;
}

// Qt's own texts (the message box's button, the text box's menu, the help's headings) in the
// language found: from the Qt installation, or from translations/ beside the program where it
// ships its own Qt.
void installQtTranslation(QCoreApplication &app) {
    auto *qt = new QTranslator(&app);
    const QLocale language(ownTranslation->language());
    const QString name = QStringLiteral("qtbase");
    const QString separator = QStringLiteral("_");
    if (qt->load(language, name, separator, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(language, name, separator,
                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Tessane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSANE_VERSION_TEXT));
}

} // namespace

std::unique_ptr<QApplication> openApplication(int &argc, char **argv) {
    answerOnly = qEnvironmentVariableIsSet(kAnswerOnly);
    qunsetenv(kAnswerOnly);
    if (!ownTranslation)
        ownTranslation = findOwnTranslation().release();
    beforeLocaleFilter = qInstallMessageHandler(withoutLocaleSwitchNotice);
    startArgc = &argc;
    startArgv = argv;
    qtHandler = qInstallMessageHandler(holdDuringStart);
    auto app = std::make_unique<QApplication>(argc, argv);
    std::vector<HeldMessage> startMessages;
    {
        const std::lock_guard lock(heldLock);
        qInstallMessageHandler(qtHandler);
        holding = false;
        startMessages.swap(held);
    }
    // Started again without a display, what Qt says of the offscreen platform is not the
    // user's concern.
    if (!answerOnly || diagnosticsAsked()) {
        for (const HeldMessage &m : startMessages)
            passOn(m);
    }

    if (ownTranslation) {
        ownTranslation->setParent(app.get());
        QCoreApplication::installTranslator(ownTranslation);
        installQtTranslation(*app);
    }

    nameTheProgram();
    // Ties the window to the installed desktop entry (and so its icon and name) on Wayland
    // and in task managers.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSANE_APP_ID));
    QApplication::setWindowIcon(programIcon());
    return app;
}

void readCommandLine(int argc) {
    if (argc > 1)
        answerCommandLine(QCoreApplication::arguments());
    if (answerOnly)
        sayNoDisplay();
}

void startProgram(Form1 &form) {
    QObject::connect(form.Command1, &QPushButton::clicked, &form,
                     eventStep(&form, [&form] { form.Command1_Click(); }));
    eventStep(&form, [&form] { form.Form1_Load(); })();
    form.show();
}

} // namespace tessane
