#include "startup.h"

#include "buildinfo.h"
#include "eventstep.h"
#include "form1.h"

#include <QIcon>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace tessane {
namespace {

QtMessageHandler qtHandler = nullptr;

// Qt reports a display it cannot open as a fatal message and aborts; while the application
// object is being made, a fatal message becomes an ordinary failed start instead.
void failStartPlainly(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "tessane: cannot open a window: no display could be opened.\n"
                         "Start Tessane from a graphical session, or set DISPLAY (X11) or "
                         "WAYLAND_DISPLAY (Wayland).\n");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

std::unique_ptr<QApplication> openApplication(int &argc, char **argv) {
    qtHandler = qInstallMessageHandler(failStartPlainly);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);

    QApplication::setApplicationName(QStringLiteral("Tessane"));
    QApplication::setApplicationVersion(QStringLiteral(TESSANE_VERSION_TEXT));
    // Ties the window to the installed desktop entry (and so its icon and name) on Wayland
    // and in task managers.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSANE_APP_ID));
    // Title bars and task switchers show 16 to 48 pixels (desktops take larger ones from the
    // installed theme); every size here is decoded at start, about 0.3 ms each.
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/tessane-%1.png").arg(size), QSize(size, size));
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
