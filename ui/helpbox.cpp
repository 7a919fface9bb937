// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpbox.h"

#include "buildinfo.h"
#include "form1.h"
#include "reading.h"
#include "table.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#ifdef Q_OS_WASM
#include <QUrl>

#include <emscripten/val.h>
#endif

#include <algorithm>
#include <utility>

namespace tessane {
namespace {

QString usage() {
    //: %1 and %2 are the lowest and the highest staff reading.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "Type the staff reading, a whole number from %1 to %2, into the box under "
               "“スタッフの目盛り”, and press “計算”. The corrected radius then shows after "
               "“corrected radius =”, and the Tessane value after “Tessane =”, as a whole part, "
               "minutes and seconds. Tab moves between the box and the button.")
        .arg(QString::number(kLowestReading), QString::number(kHighestReading));
}

} // namespace

QString keysSentence(bool quits) {
    if (!quits) {
        //: %1 and %2 are keys, such as Ctrl+Shift+C and Ctrl+Shift+T.
        return QCoreApplication::translate(
                   "tessane::helpBox",
                   "%1 copies the reading, the corrected radius and the Tessane value as one line, "
                   "which a spreadsheet takes as a row of three cells; so do the window's menus "
                   "(the menu key, Shift+F10 or a right click), and a result's menu copies that "
                   "result alone. %2 calculates every reading on the clipboard, such as a column "
                   "copied from a spreadsheet, and puts their rows back on it as a table.")
            .arg(copyResultsKeys().toString(QKeySequence::NativeText),
                 tableEntryKeys().toString(QKeySequence::NativeText));
    }
    //: %1, %2 and %3 are keys, such as Ctrl+Shift+C, Ctrl+Q and Ctrl+Shift+T.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "%1 copies the reading, the corrected radius and the Tessane value as one line, "
               "which a spreadsheet takes as a row of three cells; so do the window's menus "
               "(the menu key, Shift+F10 or a right click), and a result's menu copies that "
               "result alone. %3 calculates every reading on the clipboard, such as a column "
               "copied from a spreadsheet, and puts their rows back on it as a table. %2 quits.")
        .arg(copyResultsKeys().toString(QKeySequence::NativeText),
             quitKeys().toString(QKeySequence::NativeText),
             tableEntryKeys().toString(QKeySequence::NativeText));
}

namespace {

QString keys() {
#ifdef Q_OS_WASM
    // A page has no quitting: the browser closes its tab.
    return keysSentence(false);
#else
    return keysSentence(true);
#endif
}

// Where the full text of the licence is differs as the two ways Tessane reaches its users do:
// the Debian package keeps it where Debian keeps every package's, its copyright file naming
// the system's copy of the GPL; the Windows zip and installer carry the texts themselves, in
// licenses\ beside Tessane.exe, with those of the Qt libraries, the runtime and the font, and
// the site does in licenses/ beside its page.
QString whereTheLicenceIs() {
#ifdef Q_OS_WIN
    //: %1 is the folder.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "The full text of the licence, with those of the libraries and the font that come "
               "with Tessane, is in the licenses folder beside Tessane.exe: %1")
        .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/licenses")));
#elif defined(Q_OS_WASM)
    // The site serves the same texts in its licenses folder, beside the page.
    //: %1 is the folder's address.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "The full text of the licence, with those of the libraries and the font that come "
               "with Tessane, is in the licenses folder beside this page: %1")
        .arg(QUrl(QString::fromStdString(
                      emscripten::val::global("document")["baseURI"].as<std::string>()))
                 .resolved(QUrl(QStringLiteral("licenses/")))
                 .toString());
#else
    //: %1 is the package's copyright file, %2 the licence's full text.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "The package's copyright file, %1, gives the licence; its full text is in %2.")
        .arg(QStringLiteral("/usr/share/doc/tessane/copyright"),
             QStringLiteral("/usr/share/common-licenses/GPL-3"));
#endif
}

// Sizes the box for its text at about sixty characters a line, so that the notice reads as
// paragraphs, not as a column; narrower and with fewer lines in view where the screen the box
// opens on holds no more.
void fitToScreen(QDialog &box, QScrollArea &text, const QWidget *window, QMargins frame) {
    QWidget *body = text.widget();
    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QSize room =
        area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const auto sized = [&](int width, int height) {
        text.setMinimumSize(width, height);
        box.layout()->activate();
        return box.sizeHint();
    };
    int width = body->fontMetrics().averageCharWidth() * 60;
    int height = body->heightForWidth(width);
    QSize wanted = sized(width, height);
    if (wanted.width() > room.width()) {
        width = std::max(1, width - (wanted.width() - room.width()));
        height = body->heightForWidth(width);
        wanted = sized(width, height);
    }
    if (wanted.height() > room.height()) {
        // The scroll bar takes its width beside the text.
        const int bar = text.verticalScrollBar()->sizeHint().width();
        width = std::max(1, width - bar);
        height = std::max(1, height - (wanted.height() - room.height()));
        sized(width + bar, height);
    }
    box.setMaximumSize(room);
    box.resize(box.sizeHint().boundedTo(room));
    // Centred over the window as a dialog is, but moved wholly inside the screen's area.
    QRect framed = QRect(QPoint(), box.size()).marginsAdded(frame);
    framed.moveCenter(window ? window->frameGeometry().center() : area.center());
    framed.moveLeft(std::clamp(framed.left(), area.left(), area.right() + 1 - framed.width()));
    framed.moveTop(std::clamp(framed.top(), area.top(), area.bottom() + 1 - framed.height()));
    box.move(framed.topLeft());
}

// Some window systems tell a window's frame once the window is made, others only once it is on
// screen (X11, where the window manager adds it): until then the window's frame stands in for
// the box's, and once the box is on screen it is fitted again to its own.
class FittedToScreen : public QObject {
public:
    FittedToScreen(QDialog &box, QScrollArea &text, const QWidget *window)
        : QObject(&box), box_(box), text_(text), window_(window) {
        box.winId();
        frame_ = box.windowHandle()->frameMargins();
        if (frame_.isNull() && window && window->windowHandle())
            frame_ = window->windowHandle()->frameMargins();
        fitToScreen(box_, text_, window_, frame_);
        box.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && box_.windowHandle()->isExposed()) {
            const QMargins frame = box_.windowHandle()->frameMargins();
            watched->removeEventFilter(this);
            if (frame != frame_)
                fitToScreen(box_, text_, window_, frame);
        }
        return false;
    }

private:
    QDialog &box_;
    QScrollArea &text_;
    const QWidget *window_;
    QMargins frame_;
};

} // namespace

QString whatTessaneDoes() {
    return QCoreApplication::translate(
        "tessane::helpBox",
        "Tessane calculates the corrected radius and the Tessane value of a staff reading.");
}

QString nameAndVersion() {
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}

QIcon programIcon(int largest) {
    // Read as PNG by name: left to find the format itself, Qt loads every image format plugin
    // to ask it, which costs more than decoding the images.
    QIcon icon;
    for (const QFileInfo &file :
         QDir(QStringLiteral(":/icons"))
             .entryInfoList({QStringLiteral("tessane-*.png")}, QDir::Files)) {
        QImageReader reader(file.filePath(), "png");
        reader.setAutoDetectImageFormat(false);
        if (reader.size().width() <= largest)
            icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

QString licenceNotice() {
    return QCoreApplication::translate(
        "tessane::helpBox",
        "Tessane is free software: you can redistribute it and/or modify it under the "
        "terms of the GNU General Public License as published by the Free Software "
        "Foundation, either version 3 of the License, or (at your option) any later "
        "version. It is distributed in the hope that it will be useful, but WITHOUT ANY "
        "WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A "
        "PARTICULAR PURPOSE.");
}

QString aboutTitle() {
    return QCoreApplication::translate("tessane::helpBox", "About Tessane");
}

void showHelpBox(QWidget *window) {
    auto *dialog = new QDialog(window);
    QDialog &box = *dialog;
    box.setWindowTitle(aboutTitle());

    auto *icon = new QLabel(&box);
    // Drawn from the size that the screen's scale calls for, not a small one enlarged.
    icon->setPixmap(programIcon().pixmap(QSize(48, 48), window ? window->devicePixelRatioF()
                                                               : qApp->devicePixelRatio()));
    icon->setAlignment(Qt::AlignTop);

    auto *title = new QLabel(nameAndVersion(), &box);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);

    const QString paragraphs[] = {
        whatTessaneDoes(),
        usage(),
        keys(),
        QStringLiteral("Copyright © %1 %2")
            .arg(QStringLiteral(TESSANE_COPYRIGHT_YEARS), QStringLiteral(TESSANE_COMPANY)),
        licenceNotice(),
        whereTheLicenceIs(),
        QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
    };
    auto *body = new QLabel(
        QStringList(std::begin(paragraphs), std::end(paragraphs)).join(QStringLiteral("\n\n")),
        &box);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Where the screen is too small for the whole text, the text scrolls (wheel and keys) and
    // the buttons stay in view.
    auto *text = new QScrollArea(&box);
    text->setWidget(body);
    text->setWidgetResizable(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setAccessibleName(box.windowTitle());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
#ifndef Q_OS_WASM
    // Qt's own box about itself waits in exec(), which the browser's event loop cannot do from
    // inside an event: there the last paragraph names Qt and its version alone.
    QPushButton *aboutQt = buttons->addButton(
        QCoreApplication::translate("tessane::helpBox", "About &Qt"), QDialogButtonBox::ActionRole);
    QObject::connect(aboutQt, &QPushButton::clicked, qApp, &QApplication::aboutQt);
#endif
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    // Their focus shows as 計算's does.
    QStyle *focusRing = newFocusRingStyle(&box);
    for (QAbstractButton *button : buttons->buttons())
        button->setStyle(focusRing);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    // Page Up and Page Down scroll the text wherever the focus is; the arrows once Tab has
    // taken the focus to it.
    for (const auto &[keys, step] :
         {std::pair(QKeySequence::MoveToNextPage, QAbstractSlider::SliderPageStepAdd),
          std::pair(QKeySequence::MoveToPreviousPage, QAbstractSlider::SliderPageStepSub)}) {
        auto *shortcut = new QShortcut(keys, &box);
        QObject::connect(
            shortcut, &QShortcut::activated, text->verticalScrollBar(),
            [bar = text->verticalScrollBar(), step = step] { bar->triggerAction(step); });
    }

    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    new FittedToScreen(box, *text, window);
    // Not every platform hands the activation back to the window once the box is gone (none
    // may be active then); the window keeps its focus widget, so activating it puts the focus
    // back where it was.
    const auto closed = [window] {
        if (window)
            window->activateWindow();
    };
#ifdef Q_OS_WASM
    // The browser's event loop cannot be entered again from inside an event (exec() would
    // never return): the box opens modal and goes once it is closed.
    box.setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(&box, &QDialog::finished, &box, closed);
    box.open();
#else
    box.exec();
    delete dialog;
    closed();
#endif
}

} // namespace tessane
