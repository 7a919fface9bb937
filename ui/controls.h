// The boxes of Form1's thirteen controls, in twips from the top-left corner of the client area,
// in the order of the window's list of controls. The window places its controls from this
// table, and the tests and scripts read it from here rather than writing the boxes again.
#pragma once

#include <QRect>

#include <array>
#include <cstddef>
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

// A control of the table, named as the code names it. The name is looked up while compiling
// (the constructor is consteval), so a name that is not in the table does not compile.
class ControlName {
public:
    consteval ControlName(const char *name) : index_(indexOf(name)) {}

    constexpr std::string_view text() const { return kControlBoxes[index_].name; }
    constexpr QRect twips() const { return kControlBoxes[index_].twips; }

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

} // namespace tessane
