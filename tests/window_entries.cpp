// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's menu entries as the program makes them, in the user's language, for the scripts
// that read the menus over AT-SPI or choose from them by their keys: one line an entry, its
// name, its text (with its access key marked by &) and its keys as menus show them, separated
// by tabs. The window's own entries come by their object names, a result's Copy as "result",
// and the text box's own edit menu as "box" entries.
#include "form1.h"
#include "startup.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextStream>

#include <memory>

int main(int argc, char *argv[]) {
    const auto app = tessane::openApplication(argc, argv);
    const tessane::Form1 form;
    QTextStream out(stdout);
    const auto print = [&](const QString &name, const QString &text, const QKeySequence &keys) {
        out << name << '\t' << text << '\t' << keys.toString(QKeySequence::NativeText) << '\n';
    };
    for (const QAction *entry : form.findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        if (!entry->objectName().isEmpty())
            print(entry->objectName(), entry->text(), entry->shortcut());
    for (const QAction *entry : form.Label9->actions())
        print(QStringLiteral("result"), entry->text(), entry->shortcut());
    // Qt writes an edit entry's keys into its text, after a tab.
    const std::unique_ptr<QMenu> box(form.Text1->createStandardContextMenu());
    for (const QAction *entry : box->actions())
        if (!entry->isSeparator())
            out << "box\t" << entry->text() << (entry->text().contains(u'\t') ? "" : "\t") << '\n';
}
