// The command line, once Qt has taken its own options out of it (as the application object
// does when it is made).
#pragma once

class QApplication;
class QString;

namespace tessane {

// Answers --help and --version, or refuses what Tessane does not take, and exits; returns
// where the window is to open.
void answerCommandLine(const QApplication &app);

// The refusal of an argument that is no option, as stderr shows it.
QString unexpectedArgument(const QString &argument);

} // namespace tessane
