// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names the control CONTROL_NAME as the window's code does, in an ordinary function: compiled
// by the control_name tests, which expect a name the table has to compile and any other name
// to be refused while compiling, not when the program starts.
#include "controls.h"

QRect namedBox() {
    return tessane::controlBox(CONTROL_NAME);
}
