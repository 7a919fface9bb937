// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// The refusal of --table where standard input is to be read and the program was handed none
// (on Windows, typed in a console without `<`), as stderr shows it.
QString noInputMessage();

} // namespace tessane
