// The About box: what Tessane does and how it is used, its version, the copyright and the
// licence notice, and Qt's version with Qt's own About. Made each time it is asked for, so
// that it costs nothing at start.
#pragma once

class QString;
class QWidget;

namespace tessane {

// Shows the box, modal over `window`, and returns once it is closed.
void showHelpBox(QWidget *window);

// What the program does, in one sentence; the help on the command line gives it as well.
QString whatTessaneDoes();

// The box's title.
QString aboutTitle();

// The notice of the licence, in the box's words.
QString licenceNotice();

// "Tessane 1.00".
QString nameAndVersion();

} // namespace tessane
