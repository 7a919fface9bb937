#include "startup.h"

#include "buildinfo.h"
#include "commandline.h"
#include "eventstep.h"
#include "form1.h"

#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tessane {
namespace {

// The program's own Japanese texts, loaded before the application object exists so that even
// the message for a missing display can use them. Null where the user reads English.
QTranslator *ownTranslation = nullptr;

QtMessageHandler qtHandler = nullptr;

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

QByteArray startText(const char *source) {
    const QString text =
        ownTranslation ? ownTranslation->translate("tessane::openApplication", source) : QString();
    return text.isEmpty() ? QByteArray(source) : text.toUtf8();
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

// Qt reports a platform it cannot start as a fatal message and aborts; while the application
// object is being made, a fatal message becomes an ordinary failed start instead.
void holdDuringStart(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtFatalMsg) {
        const std::lock_guard lock(heldLock);
        const bool noDisplay = noDisplayReached();
        // Where the display is the trouble, Qt's account of it is left out unless asked for.
        if (!noDisplay || qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ||
            qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
            for (const HeldMessage &m : held)
                passOn(m);
        }
        if (noDisplay) {
            const QByteArray cannotOpen = startText(QT_TRANSLATE_NOOP(
                "tessane::openApplication", "cannot open a window: no display could be opened."));
            const QByteArray whatToDo = startText(
                QT_TRANSLATE_NOOP("tessane::openApplication",
                                  "Start Tessane from a graphical session, or set DISPLAY (X11) or "
                                  "WAYLAND_DISPLAY (Wayland)."));
            std::fprintf(stderr, "tessane: %s\n%s\n", cannotOpen.constData(), whatToDo.constData());
        } else {
            qtHandler(type, context, message);
        }
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    {
        const std::lock_guard lock(heldLock);
        if (holding) {
            held.push_back(
                {type, context.file, context.line, context.function, context.category, message});
            return;
        }
    }
    qtHandler(type, context, message);
}

// Where the locale's characters are not UTF-8 (LANG=C, say), Qt switches its character type
// to a UTF-8 one as it starts, which is what the program needs; newer versions of Qt say so in
// four lines on every start, even before --help's text. The notice is passed over; anything
// else, such as Qt failing to switch, still goes to the handler before.
QtMessageHandler beforeLocaleFilter = nullptr;
void withoutLocaleSwitchNotice(QtMsgType type, const QMessageLogContext &context,
                               const QString &message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Detected locale \"")) &&
        message.contains(QLatin1String("and has switched to")))
        return;
    beforeLocaleFilter(type, context, message);
}
void filterLocaleSwitchNotice() {
    static const bool installed = [] {
        beforeLocaleFilter = qInstallMessageHandler(withoutLocaleSwitchNotice);
        return true;
    }();
    (void)installed;
}

// The first of the user's interface languages that the program speaks decides: Japanese, or
// English, the language of its source texts. Languages it does not speak are passed over.
bool readsJapanese() {
    for (const QString &name : QLocale::system().uiLanguages()) {
        switch (QLocale(name).language()) {
        case QLocale::Japanese:
            return true;
        case QLocale::English:
            return false;
        default:
            break;
        }
    }
    return false;
}

// Qt's own texts (the message box's button, the text box's menu, the help's headings): from
// the Qt installation, or from translations/ beside the program where it ships its own Qt.
void installQtTranslation(QCoreApplication &app) {
    auto *qt = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_ja");
    if (qt->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        qt->load(name, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

// Reports whether the user reads Japanese; the program's own Japanese texts are then loaded
// (in English nothing is loaded at all: the source texts are English).
bool loadOwnTranslation() {
    const bool japanese = readsJapanese();
    if (japanese && !ownTranslation) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(QStringLiteral(":/i18n/tessane_ja.qm")))
            ownTranslation = own.release();
    }
    return japanese;
}

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Tessane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSANE_VERSION_TEXT));
}

} // namespace

void readCommandLine(int argc, char **argv) {
    if (commandLineStartsWindow(argc, argv))
        return;
    filterLocaleSwitchNotice();
    const bool japanese = loadOwnTranslation();
    nameTheProgram();
    int status = EXIT_FAILURE;
    {
        // Enough for the translations, and needs no display.
        QCoreApplication answering(argc, argv);
        if (ownTranslation)
            QCoreApplication::installTranslator(ownTranslation);
        if (japanese)
            installQtTranslation(answering);
        status = answerCommandLine(QCoreApplication::arguments());
    }
    std::exit(status);
}

std::unique_ptr<QApplication> openApplication(int &argc, char **argv) {
    const bool japanese = loadOwnTranslation();
    filterLocaleSwitchNotice();
    qtHandler = qInstallMessageHandler(holdDuringStart);
    auto app = std::make_unique<QApplication>(argc, argv);
    std::vector<HeldMessage> startMessages;
    {
        const std::lock_guard lock(heldLock);
        qInstallMessageHandler(qtHandler);
        holding = false;
        startMessages.swap(held);
    }
    for (const HeldMessage &m : startMessages)
        passOn(m);

    if (ownTranslation) {
        ownTranslation->setParent(app.get());
        QCoreApplication::installTranslator(ownTranslation);
    }
    if (japanese)
        installQtTranslation(*app);

    nameTheProgram();
    // Ties the window to the installed desktop entry (and so its icon and name) on Wayland
    // and in task managers.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSANE_APP_ID));
    // Title bars and task switchers show 16 to 48 pixels (desktops take larger ones from the
    // installed theme). Each size is kept as drawicon writes it, straight RGBA bytes row after
    // row, and shown as it is: reading PNGs took about 0.3 ms a size, and Qt loaded every image
    // format plugin to find their format.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QByteArray pixels =
            QResource(QStringLiteral(":/icons/tessane-%1.rgba").arg(size)).uncompressedData();
        if (pixels.size() == size * size * 4)
            icon.addPixmap(
                QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(pixels.constData()), size,
                                          size, QImage::Format_RGBA8888)));
    }
    QApplication::setWindowIcon(icon);
    return app;
}

void startProgram(Form1 &form) {
    QObject::connect(form.Command1, &QPushButton::clicked, &form,
                     eventStep(&form, [&form] { form.Command1_Click(); }));
    eventStep(&form, [&form] { form.Form1_Load(); })();
    form.show();
}

} // namespace tessane
