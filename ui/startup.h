// The program's start: the application object in the user's language, the command line, then
// the window's load and click steps.
#pragma once

#include <QApplication>

#include <memory>

class QTranslator;

namespace tessane {

class Form1;

// The application object, which has taken Qt's own options out of the arguments, in the
// user's language. Where there is no display to open the window on and nothing is asked of the
// command line, says so and exits with status 1.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// Answers the command line (commandline.h); exits where the window cannot open.
void readCommandLine(const QApplication &app);

// Runs the load step, connects the button's click to the click step, each through
// eventStep(), and shows the window.
void startProgram(Form1 &form);

// Installs the program's catalogue of the first user's language it has, and Qt's of it.
void installTranslations(QCoreApplication &app);

// Gives the application object the program's name and version.
void nameTheProgram();

// The program's catalogue in force, or null where the user reads English.
QTranslator *ownTranslation();

// The two lines that say that no display could be opened, in the user's language.
QString noDisplayMessage();

} // namespace tessane
