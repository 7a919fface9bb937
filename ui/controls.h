// The boxes of Form1's thirteen controls, in twips from the top-left corner of the client area,
// in the order of the window's list of controls. The window places its controls from this
// table, and the tests and scripts read it from here rather than writing the boxes again.
#pragma once

#include <QRect>

#include <algorithm>
#include <array>
#include <string_view>

namespace tessane {

struct ControlBox {
    std::string_view name;
    QRect twips;
};

inline constexpr std::array<ControlBox, 13> kControlBoxes = {{
    {"Command1", {3960, 4200, 1815, 720}},
    {"Text1", {1320, 2040, 2775, 975}},
    {"Label11", {13440, 7680, 615, 975}},
    {"Label10", {12480, 7680, 855, 975}},
    {"Label9", {8880, 6240, 1935, 975}},
    {"Label8", {2880, 6240, 5655, 975}},
    {"Label7", {11880, 7680, 375, 975}},
    {"Label6", {10800, 7680, 855, 975}},
    {"Label5", {9960, 7680, 495, 975}},
    {"Label4", {8880, 7680, 735, 975}},
    {"Label3", {3000, 7800, 5535, 855}},
    {"Label2", {4680, 2160, 1815, 855}},
    {"Label1", {1080, 720, 5175, 735}},
}};

// The box of the control of that name; a name not in the table does not compile where the box
// is needed as a constant.
constexpr QRect controlBox(std::string_view name) {
    const auto *found = std::find_if(kControlBoxes.begin(), kControlBoxes.end(),
                                     [&](const ControlBox &c) { return c.name == name; });
    if (found == kControlBoxes.end())
        throw "no such control";
    return found->twips;
}

} // namespace tessane
