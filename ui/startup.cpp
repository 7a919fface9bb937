// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "buildinfo.h"
#include "commandline.h"
#include "eventstep.h"
#include "form1.h"
#include "helpbox.h"
#include "touchtargets.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QIcon>
#include <QInputMethod>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tessane {
namespace {

// Found before the application object, for the message for a missing display; null for English.
QTranslator *own = nullptr;

// No display to open the window on: Qt's offscreen platform answers the command line instead.
bool noDisplay = false;

QTranslator *findOwnTranslation() {
    for (const QString &name : QLocale::system().uiLanguages()) {
        // Qt lists C after a language its locale data does not know.
        if (name == QLatin1String("C"))
            continue;
        if (QLocale(name).language() == QLocale::English)
            return nullptr;
        // By the name as the user gives it (ja-JP is looked for as tessane_ja_JP, then
        // tessane_ja), so that a language Qt's locale data does not know is found as well.
        auto *translation = new QTranslator;
        if (translation->load(QStringLiteral("tessane_") + QString(name).replace(u'-', u'_'),
                              QStringLiteral(":/i18n")))
            return translation;
        delete translation;
    }
    return nullptr;
}

// Where no platform is asked for, Qt picks X11 or Wayland, which need a display named in the
// environment; without one it would abort. Windows and the browser always have their display.
bool displayMissing([[maybe_unused]] int argc, [[maybe_unused]] char **argv) {
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
    return false;
#else
    const bool platformAsked = std::any_of(argv + 1, argv + argc, [](const char *argument) {
        return qstrcmp(argument, "-platform") == 0 || qstrcmp(argument, "--platform") == 0;
    });
    return !platformAsked && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

[[noreturn]] void sayNoDisplay() {
    std::fputs(qPrintable(noDisplayMessage()), stderr);
    std::exit(EXIT_FAILURE);
}

#ifdef Q_OS_WASM
// Qt 6.8 makes a control's element in the page the first time it hears of the control, inside
// the page's place of the control's window, which it takes from the window's platform window
// without asking whether there is one yet; a box opened from a menu tells of its title before
// its window is in the page, and the page throws. What is told of a window not yet in the page
// is left out: showing the window tells all of it again.
void tellOfWindowsInThePage(QAccessibleEvent *event) {
    const QAccessibleInterface *item = event->accessibleInterface();
    if (const QWindow *window = item ? item->window() : nullptr; window && !window->handle())
        return;
    // Qt's own handling, which this handler stands in front of.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellOfWindowsInThePage);
}

// The browser sends typed text to the page's hidden text field, which the platform focuses only
// when a text box is touched or clicked; and the window shows with the focus moved on along the
// tab order, to the button. Once the window is on screen, the text box takes the focus, with the
// field, so that typing reaches it as soon as the page shows, as on the desktop.
class KeyboardFromTheStart : public QObject {
public:
    KeyboardFromTheStart(QWidget *window, QWidget *box)
        : QObject(window), window_(window), start_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the platform's own steps for the exposure.
            QTimer::singleShot(0, this, [this] {
                window_->activateWindow();
                if (start_)
                    start_->setFocus();
                QGuiApplication::inputMethod()->show();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget *window_;
    QPointer<QWidget> start_;
};
#endif

} // namespace

QTranslator *ownTranslation() {
    return own;
}

QString noDisplayMessage() {
    const auto text = [](const char *source) {
        const QString translated = own ? own->translate("tessane::startup", source) : QString();
        return translated.isEmpty() ? QString::fromUtf8(source) : translated;
    };
    return QStringLiteral("tessane: %1\n%2\n")
        .arg(text(QT_TRANSLATE_NOOP("tessane::startup",
                                    "cannot open a window: no display could be opened.")),
             text(QT_TRANSLATE_NOOP("tessane::startup",
                                    "Start Tessane from a graphical session, or set DISPLAY (X11) "
                                    "or WAYLAND_DISPLAY (Wayland).")));
}

void installTranslations(QCoreApplication &app) {
    if (!own)
        own = findOwnTranslation();
    if (!own)
        return;
    own->setParent(&app);
    QCoreApplication::installTranslator(own);
    // Qt's own texts (the message box's button, the text box's menu, the help's headings) in
    // the same language: from the Qt installation, or from translations/ beside the program
    // where it ships its own Qt, or from inside the program in the browser, which has no files.
    auto *qt = new QTranslator(&app);
    const QLocale language(own->language());
    for (const QString &folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
          QStringLiteral(":/i18n")}) {
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(qt);
            return;
        }
    }
    delete qt;
}

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Tessane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSANE_VERSION_TEXT));
}

std::unique_ptr<QApplication> openApplication(int &argc, char **argv) {
    own = findOwnTranslation();
    noDisplay = displayMissing(argc, argv);
    if (noDisplay) {
        if (argc <= 1)
            sayNoDisplay();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    auto app = std::make_unique<QApplication>(argc, argv);
#ifdef Q_OS_WASM
    // A browser lends a page none of its fonts: the window's Japanese Gothic comes inside the
    // program, cut to the glyphs of its texts.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/ipagp.ttf"));
    QAccessible::installUpdateHandler(tellOfWindowsInThePage);
#endif
    installTranslations(*app);
    nameTheProgram();
    // Ties the window to the installed desktop entry (and so its icon and name) on Wayland
    // and in task managers.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSANE_APP_ID));
    // Title bars and task bars draw it at 16 to 32 pixels, twice that at 200 %. The larger
    // images stay for the About box: on X11 every size of the window icon goes to the window
    // manager at the start, and decoding 128 and 256 there would add a tenth to it.
    QApplication::setWindowIcon(programIcon(64));
    return app;
}

void readCommandLine([[maybe_unused]] const QApplication &app) {
#ifndef Q_OS_WASM
    // A page has no command line to answer.
    answerCommandLine(app);
#endif
    if (noDisplay)
        sayNoDisplay();
}

void startProgram(Form1 &form) {
    QObject::connect(form.Command1, &QPushButton::clicked, &form,
                     eventStep(&form, [&form] { form.Command1_Click(); }));
    // What a finger reaches: the box, the button and the results, which have menus.
    new TouchTargets(
        &form, {form.Text1, form.Command1, form.Label9, form.Label4, form.Label6, form.Label10});
    eventStep(&form, [&form] { form.Form1_Load(); })();
#ifdef Q_OS_WASM
    auto *keyboard = new KeyboardFromTheStart(&form, form.Text1);
#endif
    form.show();
#ifdef Q_OS_WASM
    form.windowHandle()->installEventFilter(keyboard);
#endif
}

} // namespace tessane
