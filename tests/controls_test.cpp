// The window's design: the thirteen controls in the order of its list of controls, and each
// one's box in twips. Everything else (the window, its tests, the scripts that click on it)
// takes the boxes from the table in ui/controls.h; this is where the table is held to them.
#include "controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Expected {
    const char *name;
    int left, top, width, height;
};

constexpr Expected kDesign[] = {
    {"Command1", 3960, 4200, 1815, 720}, {"Text1", 1320, 2040, 2775, 975},
    {"Label11", 13440, 7680, 615, 975},  {"Label10", 12480, 7680, 855, 975},
    {"Label9", 8880, 6240, 1935, 975},   {"Label8", 2880, 6240, 5655, 975},
    {"Label7", 11880, 7680, 375, 975},   {"Label6", 10800, 7680, 855, 975},
    {"Label5", 9960, 7680, 495, 975},    {"Label4", 8880, 7680, 735, 975},
    {"Label3", 3000, 7800, 5535, 855},   {"Label2", 4680, 2160, 1815, 855},
    {"Label1", 1080, 720, 5175, 735},
};

TEST(Controls, TableIsTheDesign) {
    ASSERT_EQ(std::size(tessane::kControlBoxes), std::size(kDesign));
    for (std::size_t i = 0; i < std::size(kDesign); ++i) {
        const Expected &e = kDesign[i];
        const tessane::ControlBox &c = tessane::kControlBoxes[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(std::string(c.name), e.name);
        EXPECT_EQ(c.twips.left(), e.left);
        EXPECT_EQ(c.twips.top(), e.top);
        EXPECT_EQ(c.twips.width(), e.width);
        EXPECT_EQ(c.twips.height(), e.height);
    }
}

// Each name finds its own box, which it would not where two controls had one name. (That a
// name not in the table does not compile is the test control_name_unknown.)
consteval bool everyNameFindsItsBox() {
    for (const tessane::ControlBox &c : tessane::kControlBoxes)
        if (tessane::controlBox(c.name.data()) != c.twips)
            return false;
    return true;
}
static_assert(everyNameFindsItsBox());

} // namespace
