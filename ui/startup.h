// The program's start: the application object, the command line, then the window's load and click
// steps.
#pragma once

#include <QApplication>

#include <memory>

namespace tessane {

class Form1;

// The application object, which has taken Qt's own options out of the arguments, in the
// user's language; or, where no display can be reached, a plain message on stderr, and where
// the platform fails otherwise, Qt's own message that names what failed: either way exit
// status 1 instead of Qt's abort.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// Answers --help or --version, or refuses what Tessane does not take, and exits, with or
// without a display; returns where the window is to open. `argc` as the application object
// has left it.
void readCommandLine(int argc);

// Runs the load step, connects the button's click to the click step, each through
// eventStep(), and shows the window.
void startProgram(Form1 &form);

} // namespace tessane
