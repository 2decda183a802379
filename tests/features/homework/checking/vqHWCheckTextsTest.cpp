/*
 * Runs a table of group and band pairs through BandPicture and compares the returned picture path,
 * where null means that the pair has no picture.
 */
#include "features/homework/checking/vqHWCheckTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The correctness bands (group 5) and the progress bands (group 6) share pictures under other codes.
TEST(CheckTexts, EachBandShowsThePictureOfItsGroupAndCode) {
    struct Case {
        int group, band;
        const char* picture;  // null: none
    } cases[] = {
        {5, 1, "ui/NewHomeWork/zhengquelv_01.png"}, {5, 3, "ui/NewHomeWork/zhengquelv_02.png"},
        {5, 4, "ui/NewHomeWork/zhengquelv_04.png"}, {5, 6, "ui/NewHomeWork/zhengquelv_06.png"},
        {6, 3, "ui/NewHomeWork/zhengquelv_01.png"}, {6, 4, "ui/NewHomeWork/zhengquelv_02.png"},
        {6, 6, "ui/NewHomeWork/zhengquelv_06.png"}, {6, 1, nullptr},
        {5, 2, nullptr},                            {2, 3, nullptr},
    };
    for (const Case& c : cases) {
        const char* shown = vqHWCheckTexts::BandPicture(c.group, c.band);
        // Both sides turn null into the same placeholder text, because a std::string must not be
        // built from a null pointer. A missing picture then fails as a readable difference.
        EXPECT_EQ(std::string(shown ? shown : "<none>"), std::string(c.picture ? c.picture : "<none>"))
            << "group " << c.group << " band " << c.band;
    }
}

}  // namespace
