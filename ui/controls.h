// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's controls: their kinds, their boxes in twips from the top-left corner of the client
// area and the captions they start with, in the order of the window's list of controls. The
// window creates its controls from this table, and the tests and scripts read it from here
// rather than writing the boxes, the captions or the controls again: a control is its row here,
// and a member of Form1 where the code names it.
#pragma once

#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tessane {

enum class ControlKind { Button, TextBox, Label };

struct ControlBox {
    std::string_view name;
    QRect twips;
    ControlKind kind;
    // In UTF-8, the same in every language: the window's captions are not translated.
    std::string_view caption = {};
};

inline constexpr auto kControlBoxes = std::to_array<ControlBox>({
    {"Command1", {3960, 4200, 1815, 720}, ControlKind::Button, "計算"},
    {"Text1", {1320, 2040, 2775, 975}, ControlKind::TextBox},
    {"Label11", {13440, 7680, 615, 975}, ControlKind::Label, "\""},
    {"Label10", {12480, 7680, 855, 975}, ControlKind::Label},
    {"Label9", {8880, 6240, 1935, 975}, ControlKind::Label},
    {"Label8", {2880, 6240, 5655, 975}, ControlKind::Label, "corrected radius ="},
    {"Label7", {11880, 7680, 375, 975}, ControlKind::Label, "'"},
    {"Label6", {10800, 7680, 855, 975}, ControlKind::Label},
    {"Label5", {9960, 7680, 495, 975}, ControlKind::Label, "p"},
    {"Label4", {8880, 7680, 735, 975}, ControlKind::Label},
    {"Label3", {3000, 7800, 5535, 855}, ControlKind::Label, "Tessane ="},
    {"Label2", {4680, 2160, 1815, 855}, ControlKind::Label, "unit"},
    {"Label1", {1080, 720, 5175, 735}, ControlKind::Label, "スタッフの目盛り"},
});

// A control of the table, named as the code names it. The name is looked up while compiling
// (the constructor is consteval), so a name that is not in the table does not compile.
class ControlName {
public:
    consteval ControlName(const char *name) : index_(indexOf(name)) {}

    constexpr std::string_view text() const { return kControlBoxes[index_].name; }
    constexpr QRect twips() const { return kControlBoxes[index_].twips; }
    constexpr std::string_view caption() const { return kControlBoxes[index_].caption; }

private:
    static consteval std::size_t indexOf(std::string_view name) {
        for (std::size_t i = 0; i < kControlBoxes.size(); ++i)
            if (kControlBoxes[i].name == name)
                return i;
        throw "no such control";
    }

    std::size_t index_;
};

// The box, in twips, of the control named.
constexpr QRect controlBox(ControlName control) {
    return control.twips();
}

// Each name finds its own box, which it would not where two controls had one name. (That a
// name not in the table does not compile is the test control_name_unknown.)
consteval bool everyNameFindsItsBox() {
    for (const ControlBox &c : kControlBoxes)
        if (controlBox(c.name.data()) != c.twips)
            return false;
    return true;
}
static_assert(everyNameFindsItsBox());

// What the maximized window has to hold: the controls' extent and, right and below it, the
// margins the layout keeps left of and above its controls.
inline constexpr QSize kLayoutWithMargins = [] {
    int left = kControlBoxes[0].twips.left(), top = kControlBoxes[0].twips.top();
    int right = 0, bottom = 0;
    for (const ControlBox &c : kControlBoxes) {
        left = std::min(left, c.twips.left());
        top = std::min(top, c.twips.top());
        right = std::max(right, c.twips.left() + c.twips.width());
        bottom = std::max(bottom, c.twips.top() + c.twips.height());
    }
    return QSize(right + left, bottom + top);
}();

} // namespace tessane
