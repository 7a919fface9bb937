// The command line, once Qt has taken its own options out of it (as the application object
// does when it is made): --help and --version, and a refusal for anything else.
#pragma once

#include <QStringList>

#include <cstdio>

class QString;

namespace tessane {

// Answers --help or --version, or refuses what Tessane does not take, and exits, in the
// language of the translators installed; returns where the window is to open. Arguments
// besides the program's name are rare: without them nothing is parsed at all.
void answerCommandLine(const QStringList &arguments);

// Writes `text` to `stream` in the encoding of the user's locale, as the terminal shows it
// (Qt itself writes UTF-8 whatever the locale).
void writeForTerminal(std::FILE *stream, const QString &text);

} // namespace tessane
