// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's control boxes for the scripts that click on it: one line a control, its name
// and its box in twips (left, top, width, height).
#include "controls.h"

#include <cstdio>

int main() {
    for (const tessane::ControlBox &c : tessane::kControlBoxes)
        std::printf("%.*s %d %d %d %d\n", int(c.name.size()), c.name.data(), c.twips.left(),
                    c.twips.top(), c.twips.width(), c.twips.height());
}
