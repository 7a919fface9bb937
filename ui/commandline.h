// The command line: --help and --version, Qt's own options, and a refusal for anything else.
//
// Read before the application object exists, so that the answers need no display: a
// QApplication cannot even be made without one.
#pragma once

#include <QStringList>

namespace tessane {

// Whether the window is to open: for no arguments, or only Qt's own options.
bool commandLineStartsWindow(int argc, char **argv);

// The help, the versions or the refusal, in the language of the translators installed (an
// application object that needs no display, a QCoreApplication, must exist). Returns the exit
// status.
int answerCommandLine(const QStringList &arguments);

} // namespace tessane
