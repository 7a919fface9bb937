// Prints one of the program's sentences, or one of Qt's that the program shows, as the program
// says it in this environment's language, so that the scripts check the program's words
// against its own sources and catalogues rather than a copy:
//   sentences KEY [WHAT]     WHAT for the sentence's %1; KEY "language" names the catalogue's
//                            language (ja, not ja_JP)
#include "commandline.h"
#include "eventstep.h"
#include "helpbox.h"
#include "reading.h"
#include "startup.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <map>
#include <string_view>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    tessane::installTranslations(app);
    tessane::nameTheProgram();
    const QString what = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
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
        {"unexpected", [&] { return tessane::unexpectedArgument(what); }},
        {"what_it_does", tessane::whatTessaneDoes},
        {"about_title", tessane::aboutTitle},
        {"licence", tessane::licenceNotice},
        {"usage", [&] { return qt("QCommandLineParser", "Usage: %1"); }},
        {"unknown", [&] { return qt("QCommandLineParser", "Unknown option '%1'."); }},
    };
    const auto found = sentences.find(argc > 1 ? argv[1] : "");
    if (found == sentences.end()) {
        std::fprintf(stderr, "sentences: no sentence '%s'\n", argc > 1 ? argv[1] : "");
        return 2;
    }
    const QByteArray text = found->second().toUtf8();
    std::fwrite(text.constData(), 1, text.size(), stdout);
    return 0;
}
