// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: what Tessane does and how it is used, its version, the copyright and the
// licence notice, and Qt's version with Qt's own About. Made each time it is asked for, so
// that it costs nothing at start.
#pragma once

#include <limits>

class QIcon;
class QString;
class QWidget;

namespace tessane {

// Shows the box, modal over `window`, and returns once it is closed.
void showHelpBox(QWidget *window);

// What the program does, in one sentence; the help on the command line gives it as well.
QString whatTessaneDoes();

// The box's sentence on the keys, with the key that quits where `quits`: a page has none.
QString keysSentence(bool quits);

// The box's title.
QString aboutTitle();

// The notice of the licence, in the box's words.
QString licenceNotice();

// "Tessane 1.00".
QString nameAndVersion();

// The program's icon at every size the program carries up to `largest` pixels: the About
// box's, and (smaller) the window's.
QIcon programIcon(int largest = std::numeric_limits<int>::max());

} // namespace tessane
