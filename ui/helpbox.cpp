#include "helpbox.h"

#include "buildinfo.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessane {
namespace {

QString usage() {
    return QCoreApplication::translate(
        "tessane::helpBox",
        "Type the staff reading, a whole number from -32768 to 32767, into the box under "
        "“スタッフの目盛り”, and press “計算”. The corrected radius then shows after "
        "“corrected radius =”, and the Tessane value after “Tessane =”, as a whole part, "
        "minutes and seconds. Tab moves between the box and the button; a result is "
        "copied from its menu (right click).");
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

// Where the full text of the licence is differs as the two ways Tessane reaches its users do:
// the Debian package keeps it where Debian keeps every package's, its copyright file naming
// the system's copy of the GPL; the Windows zip and installer carry the texts themselves, in
// licenses\ beside Tessane.exe, with those of the Qt libraries, the runtime and the font.
QString whereTheLicenceIs() {
#ifdef Q_OS_WIN
    //: %1 is the folder.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "The full text of the licence, with those of the libraries and the font that come "
               "with Tessane, is in the licenses folder beside Tessane.exe: %1")
        .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                      QStringLiteral("/licenses")));
#else
    //: %1 is the package's copyright file, %2 the licence's full text.
    return QCoreApplication::translate(
               "tessane::helpBox",
               "The package's copyright file, %1, gives the licence; its full text is in %2.")
        .arg(QStringLiteral("/usr/share/doc/tessane/copyright"),
             QStringLiteral("/usr/share/common-licenses/GPL-3"));
#endif
}

} // namespace

QString whatTessaneDoes() {
    return QCoreApplication::translate(
        "tessane::helpBox",
        "Tessane calculates the corrected radius and the Tessane value of a staff reading.");
}

QString nameAndVersion() {
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}

void showHelpBox(QWidget *window) {
    QDialog box(window);
    box.setWindowTitle(QCoreApplication::translate("tessane::helpBox", "About Tessane"));

    auto *icon = new QLabel(&box);
    icon->setPixmap(QApplication::windowIcon().pixmap(48));
    icon->setAlignment(Qt::AlignTop);

    auto *title = new QLabel(nameAndVersion(), &box);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);

    const QString paragraphs[] = {
        whatTessaneDoes(),
        usage(),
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
    // About sixty characters a line: the notice reads as paragraphs, not as a column.
    body->setMinimumWidth(body->fontMetrics().averageCharWidth() * 60);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QPushButton *aboutQt = buttons->addButton(
        QCoreApplication::translate("tessane::helpBox", "About &Qt"), QDialogButtonBox::ActionRole);
    QObject::connect(aboutQt, &QPushButton::clicked, qApp, &QApplication::aboutQt);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(body);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(&box);
    layout->addLayout(row);
    layout->addWidget(buttons);
    box.exec();
    // Not every platform hands the activation back to the window once the box is gone (none
    // may be active then); the window keeps its focus widget, so activating it puts the focus
    // back where it was.
    if (window)
        window->activateWindow();
}

} // namespace tessane
