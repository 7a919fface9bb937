// The program's start: the command line, the application object, then the window's load and click
// steps.
#pragma once

#include <QApplication>

#include <memory>

namespace tessane {

class Form1;

// Answers --help and --version, or refuses what Tessane does not take, and exits; returns
// where the window is to open. Needs no display, so it comes before openApplication().
void readCommandLine(int argc, char **argv);

// The application object; or, where no display can be reached, a plain message on stderr, and
// where the platform fails otherwise, Qt's own message that names what failed. Either way exit
// status 1 instead of Qt's abort.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// Runs the load step, connects the button's click to the click step, each through
// eventStep(), and shows the window.
void startProgram(Form1 &form);

} // namespace tessane
