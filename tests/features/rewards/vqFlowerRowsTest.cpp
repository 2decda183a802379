/*
 * Opens the list as a pupil sees it and checks how a record becomes a row: its remark, its flower
 * pictures and the parts that react to a touch. openWith() sets the replies, opens the scene and
 * waits until the records have arrived, so a test can read the rows at once. The rows are searched
 * by control names from the layout, so a control renamed there makes these lookups return null or
 * 0.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "base/vqJson.h"
#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/flowers/vqFlowerRows.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rewards_test::Record;
using rewards_test::RewardsFixture;

// Record rows as a pupil sees them in "Detailed", from the shipped layout.
class FlowerRows : public RewardsFixture {
protected:
    // The count needs a good reply as well, because the records are asked for after it. v1 is
    // fixed at 4 and matches the four records the test passes; a test with another number must
    // change it.
    vqFlowerListScene* openWith(const std::string& records) {
        const std::string reply = R"({"c":200,"v":{"v1":4,"v2":[)" + records + "]}}";
        answer("get_user_gift_count", [](vqJson&) { return R"({"c":200,"v":{"v1":1}})"; });
        answer("get_user_gift", [reply](vqJson&) { return reply; });
        cocos2d::CCScene* scene = vqFlowerListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqFlowerListScene*>(scene->getUserData());
        EXPECT_TRUE(waitForCalls("get_user_gift", 1));
        EXPECT_TRUE(settle());
        return screen;
    }
    static CLCBase* Row(vqFlowerListScene* screen, int index) {
        return CLCBase::AsControl(screen->list()->GetNodeAt(index));
    }
    // A node without children may have no child array at all, so this counts as 0, as do a missing
    // row and a missing box.
    static int Flowers(CLCBase* row) {
        CLCBase* box = row ? row->FindByName("Teacher_flower") : nullptr;
        return box && box->getChildren() ? static_cast<int>(box->getChildren()->count()) : 0;
    }
};

TEST_F(FlowerRows, ShowTheRemarkThePicturesAndTheGiver) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    // The four records are one with a remark, one with an empty remark, one with flowers taken
    // back, and one with the highest int as its count.
    vqFlowerListScene* screen = openWith(Record(1, 1001, 2) + "," + Record(2, 1003, 1, "") + "," +
                                         Record(3, 1001, -3) + "," + Record(4, 1001, 2147483647));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->list()->GetCellCount(), 4);
    CLCBase* withRemark = Row(screen, 0);
    CLCBase* without = Row(screen, 1);
    EXPECT_NE(withRemark->FindByName("Remark_color"), nullptr);
    EXPECT_EQ(without->FindByName("Remark_color"), nullptr) << "an empty remark takes its part away";
    EXPECT_LT(without->getContentSize().height, withRemark->getContentSize().height);
    // Positions are measured from the bottom, so rows of different height are compared by adding
    // the difference. With heights 100 and 80, a picture at 60 in the tall row must be at 40 in
    // the short one: 40 + 100 - 80 = 60.
    EXPECT_EQ(without->FindByName("_userImage")->getPositionY() + withRemark->getContentSize().height -
                  without->getContentSize().height,
              withRemark->FindByName("_userImage")->getPositionY())
        << "the giver keeps his place below the row's top";
    EXPECT_EQ(Flowers(withRemark), 2);
    CLCBase* takenBack = Row(screen, 2);
    // A count of -3 gives three pictures; the sign shows in which picture is used.
    EXPECT_EQ(Flowers(takenBack), 3);
    auto* first = FindChildAs<CLCImage>(takenBack->FindByName("Teacher_flower"), "Flower01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTypeText(), vqFlowerRows::kTakenBackPicture);
    // A count of 2147483647 must not make that many nodes.
    const int huge = Flowers(Row(screen, 3));
    EXPECT_GE(huge, vqFlowerRows::kMinFlowersShown);
    EXPECT_LE(huge, 10) << "no more pictures than fit the row";

    // Only the giver's picture or name opens his page.
    CLCBase* picture = withRemark->FindByName("_userImage");
    // The touch is handed over in world coordinates, so the point inside the picture is converted
    // first.
    cocos2d::CCPoint onPicture = picture->convertToWorldSpace(cocos2d::CCPoint(5, 5));
    screen->list()->Fire(CListView::kRowTapped, withRemark, &onPicture);
    CLCBase* reason = withRemark->FindByName("Reason");
    cocos2d::CCPoint beside = reason->convertToWorldSpace(cocos2d::CCPoint(5, 5));
    screen->list()->Fire(CListView::kRowTapped, withRemark, &beside);
    // One entry from two taps: the picture opened the giver's page and the reason opened nothing.
    EXPECT_EQ(people.opened, (std::vector<int>{1001}));
}

}  // namespace
