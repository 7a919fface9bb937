// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own facts for the test scripts (tests/facts.sh), from its sources and
// catalogues rather than a copy:
//   facts sentence KEY [WHAT]  one of the program's sentences, or one of Qt's that it shows, in
//                              this environment's language, WHAT for its %1; KEY "language"
//                              names the catalogue's language (ja, not ja_JP)
//   facts boxes                the controls, one a line: name and box in twips (left, top,
//                              width, height)
//   facts captions             the controls that start with a caption, one a line: name, tab,
//                              caption
//   facts entries              the window's menu entries, one a line: name, text (its access
//                              key marked by &) and keys as menus show them, tab-separated; the
//                              window's own by their object names, a result's Copy as "result",
//                              the text box's edit menu as "box" entries. This one opens the
//                              platform, as the program does: the keys come from it.
#include "commandline.h"
#include "controls.h"
#include "eventstep.h"
#include "form1.h"
#include "helpbox.h"
#include "reading.h"
#include "startup.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace {

int sentence(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    tessane::installTranslations(app);
    tessane::nameTheProgram();
    const QString what = argc > 3 ? QString::fromUtf8(argv[3]) : QString();
    const auto refusal = [&](tessane::ConversionError::Reason reason) {
        return tessane::refusalMessage(tessane::ConversionError(reason, what.toStdString(), {}));
    };
    const auto qt = [&](const char *context, const char *source) {
        return QCoreApplication::translate(context, source).arg(what);
    };
    using Reason = tessane::ConversionError::Reason;
    const std::map<std::string_view, std::function<QString()>> sentences = {
        {"language",
         [] {
             const QTranslator *own = tessane::ownTranslation();
             return own ? own->language().section(u'_', 0, 0) : QStringLiteral("en");
         }},
        {"no_display", tessane::noDisplayMessage},
        {"empty", [&] { return refusal(Reason::Empty); }},
        {"not_whole", [&] { return refusal(Reason::NotWholeNumber); }},
        {"out_of_range", [&] { return refusal(Reason::OutOfRange); }},
        {"several", [&] { return refusal(Reason::SeveralReadings); }},
        // What screen readers are told after a click (%1 the radius, %2 the Tessane value) and a
        // copy (%1 the reading), with the places unfilled.
        {"results_spoken",
         [] {
             return QCoreApplication::translate("tessane::Form1",
                                                "Corrected radius %1, Tessane value %2.");
         }},
        {"copy_spoken",
         [] {
             return QCoreApplication::translate("tessane::Form1",
                                                "Copied the reading %1 and its results.");
         }},
        // The results' names for screen readers, which their values follow ("%1: %2").
        {"radius_name", [] { return tessane::resultName(tessane::Result::Radius); }},
        {"whole_part_name", [] { return tessane::resultName(tessane::Result::WholePart); }},
        {"minutes_name", [] { return tessane::resultName(tessane::Result::Minutes); }},
        {"seconds_name", [] { return tessane::resultName(tessane::Result::Seconds); }},
        {"standard_input",
         [] { return QCoreApplication::translate("tessane::commandLine", "(standard input)"); }},
        {"unreadable",
         [&] {
             return QCoreApplication::translate("tessane::commandLine", "%1: cannot be read.")
                 .arg(what);
         }},
        {"unexpected", [&] { return tessane::unexpectedArgument(what); }},
        {"no_input", tessane::noInputMessage},
        {"what_it_does", tessane::whatTessaneDoes},
        {"about_title", tessane::aboutTitle},
        // The About box's sentence on the keys in a page, which has no quitting.
        {"keys_in_page", [] { return tessane::keysSentence(false); }},
        {"licence", tessane::licenceNotice},
        {"usage", [&] { return qt("QCommandLineParser", "Usage: %1"); }},
        {"unknown", [&] { return qt("QCommandLineParser", "Unknown option '%1'."); }},
    };
    const char *key = argc > 2 ? argv[2] : "";
    const auto found = sentences.find(key);
    if (found == sentences.end()) {
        std::fprintf(stderr, "facts: no sentence '%s'\n", key);
        return 2;
    }
    const QByteArray text = found->second().toUtf8();
    std::fwrite(text.constData(), 1, text.size(), stdout);
    return 0;
}

int boxes() {
    for (const tessane::ControlBox &c : tessane::kControlBoxes)
        std::printf("%.*s %d %d %d %d\n", int(c.name.size()), c.name.data(), c.twips.left(),
                    c.twips.top(), c.twips.width(), c.twips.height());
    return 0;
}

int captions() {
    for (const tessane::ControlBox &c : tessane::kControlBoxes)
        if (!c.caption.empty())
            std::printf("%.*s\t%.*s\n", int(c.name.size()), c.name.data(), int(c.caption.size()),
                        c.caption.data());
    return 0;
}

int entries(char *argv[]) {
    // The application alone, without the words after the program's name, which it would
    // take as its own command line.
    int argc = 1;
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
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "sentence")
        return sentence(argc, argv);
    if (what == "boxes")
        return boxes();
    if (what == "captions")
        return captions();
    if (what == "entries")
        return entries(argv);
    std::fprintf(stderr, "usage: facts sentence KEY [WHAT] | boxes | captions | entries\n");
    return 2;
}
