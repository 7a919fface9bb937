// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for a Qt Widgets program's start: one label in Tessane's font, maximized.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("スタッフの目盛り 0123456789"));
    label.setWindowTitle(QStringLiteral("Bare"));
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(36);
    label.setFont(font);
    label.showMaximized();
    return app.exec();
}
