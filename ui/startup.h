// The program's start: the application object, then the window's load and click steps.
#pragma once

#include <QApplication>

#include <memory>

namespace tessane {

class Form1;

// The application object, or, where no display can be opened, a plain message on stderr and
// exit status 1 instead of Qt's abort.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// Runs the load step, connects the button's click to the click step, each through
// eventStep(), and shows the window.
void startProgram(Form1 &form);

} // namespace tessane
