#include "tests/features/homework/checking/CheckSceneFixture.h"

#include "features/homework/checking/vqHWCheckScreens.h"

#include <gtest/gtest.h>

namespace {

class CheckScreens : public hwcheck::CheckSceneFixture {};

// The teacher's homework list opens the check scene of a class row through this entry.
TEST_F(CheckScreens, TheListOpensTheCheckSceneOfAClassRowAndNothingWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWCheckScreens screens;
    cocos2d::CCScene* scene = screens.CreateCheckScene(MakeClassRow(3, 40, 0, 0), hwcheck::kSchool,
                                                       hwcheck::kMe, nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(Find(scene), nullptr);
    EXPECT_EQ(screens.CreateCheckScene(nullptr, hwcheck::kSchool, hwcheck::kMe, nullptr), nullptr);
}

}  // namespace
