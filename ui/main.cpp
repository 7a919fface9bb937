/*
 * Answers the command line, then shows the window and runs its events.
 */
#include "form1.h"
#include "startup.h"

int main(int argc, char *argv[]) {
    const auto app = tessane::openApplication(argc, argv);
    tessane::readCommandLine(*app);
    // Declared after app, so the widgets are destroyed before it.
    tessane::Form1 form;
    tessane::startProgram(form);
    return app->exec();
}
