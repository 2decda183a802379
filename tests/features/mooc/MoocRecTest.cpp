/*
 * Checks how a course cell shows its price and how it notices that the course has changed. The
 * fixture puts two cells of one shared course object into a list, so a test can alter the course
 * and watch both. Cells look at their course again at intervals, so the tests step time in tenths
 * of a second and then read the label texts below each cell. The price badge is also built
 * directly, once for each kind.
 */
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/records/CMoocInfo.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The currency text begins with a space, which is why the expected prices read "19.90 coins".
constexpr const char* kCellTexts = R"({"RscStrings":{"string_price_free":"Free","common_yuan":" coins",
    "mooc_r_cnt":"%d lessons"},"MsgStrings":{}})";

// Every label text below the node.
void CollectTexts(cocos2d::CCNode* node, std::vector<std::string>* out) {
    // The node itself is looked at before its children, so a bare label is found too.
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        out->push_back(label->getString());
    // A node without children may have no array at all, which ends the descent.
    if (cocos2d::CCArray* children = node->getChildren())
        for (unsigned i = 0; i < children->count(); ++i)
            CollectTexts(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

bool Shows(cocos2d::CCNode* node, const std::string& text) {
    std::vector<std::string> texts;
    CollectTexts(node, &texts);
    for (const std::string& shown : texts)
        if (shown == text)
            return true;
    return false;
}

class MoocCell : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001), kCellTexts));
        course.reset(CMoocInfo::create());
        course->id = 7;
        course->title = "Fractions made easy";
        course->cnt = 4;
        course->teacher.name = "Li Ming";
        // All three prices are equal, so the cell starts with the list price alone, without a
        // discount or member price.
        course->costPrice = 1990;
        course->sellPrice = 1990;
        course->vipPrice = 1990;
    }
    // A list of two cells of the course, as a channel and the posters list it.
    CListView* showTwoCells() {
        // Fills the cells member with pointers borrowed from the list, which lives in the running
        // scene. Both cells get the same course object, so one change to it concerns both. It
        // appends to cells, so call it once in a test.
        cocos2d::CCScene* scene = runScene();
        CListView* list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, -1);
        for (int i = 0; i < 2; ++i) {
            CMoocRec* cell = CMoocRec::create();
            EXPECT_TRUE(cell->SetCourse(course.get(), 1080));
            list->AddNode(cell);
            cells.push_back(cell);
        }
        scene->addChild(list);
        list->Reload();
        harness.step();
        return list;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CMoocInfo> course;
    std::vector<CMoocRec*> cells;
};

TEST_F(MoocCell, BothCellsOfACourseShowItsChangeWithinTwoSeconds) {
    showTwoCells();
    for (CMoocRec* cell : cells)
        ASSERT_TRUE(Shows(cell, "19.90 coins")) << "the list price";
    // Both prices drop together, so the cell shows a discount and not a member price.
    course->sellPrice = 990;
    course->vipPrice = 990;
    harness.steps(10, 0.1f);
    for (CMoocRec* cell : cells)
        EXPECT_TRUE(Shows(cell, "19.90 coins")) << "not checked again within two seconds";
    // Ten steps make one second and these eleven bring it to 2.1. The step beyond two seconds
    // keeps rounding in the summed 0.1f from missing the check.
    harness.steps(11, 0.1f);
    for (CMoocRec* cell : cells) {
        EXPECT_TRUE(Shows(cell, "9.90 coins")) << "the discount, shown within two seconds";
        EXPECT_TRUE(Shows(cell, "19.90 coins")) << "the list price, struck out";
    }
}

TEST_F(MoocCell, AnUnchangedCourseIsNotBuiltAgain) {
    showTwoCells();
    cocos2d::CCNode* first = cells[0]->contentNode;
    // Without this counter the test would also pass if the cells never looked at their course.
    const int taken = CMoocRec::FingerprintsTaken();
    // 2.5 seconds, enough for at least one check. The same contentNode pointer afterwards shows
    // that the content was kept.
    harness.steps(25, 0.1f);
    EXPECT_GT(CMoocRec::FingerprintsTaken(), taken) << "the cells checked their course";
    EXPECT_EQ(cells[0]->contentNode, first);
}

// Each kind has its own colour and wording. Whole amounts lose their decimals, so 800 cents reads
// "8 coins" while 1990 reads "19.90 coins".
TEST_F(MoocCell, PriceBadgeOfEachKind) {
    struct Case {
        const char* name;
        int kind;
        int cents;
        const char* text;
        cocos2d::ccColor3B colour;
    } cases[] = {
        {"list price", CMoocInfo::kPriceList, 1990, "19.90 coins", {137, 137, 137}},
        {"discount", CMoocInfo::kPriceDiscount, 800, "8 coins", {243, 152, 0}},
        {"free for the user", CMoocInfo::kPriceFreeForUser, 0, "Free", {243, 152, 0}},
        {"member price", CMoocInfo::kPriceMember, 600, "6 coins", {234, 84, 19}},
    };
    for (const Case& c : cases) {
        cocos2d::CCNode* badge = CMoocRec::CreatePriceNode(c.kind, c.cents, 35, false);
        ASSERT_NE(badge, nullptr) << c.name;
        cocos2d::CCLabelTTF* label = nullptr;
        // Stops at the first label among the badge's direct children.
        for (unsigned i = 0; i < badge->getChildren()->count() && !label; ++i)
            label = dynamic_cast<cocos2d::CCLabelTTF*>(badge->getChildren()->objectAtIndex(i));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(std::string(label->getString()), c.text) << c.name;
        EXPECT_EQ(label->getColor().r, c.colour.r) << c.name;
        EXPECT_EQ(label->getColor().g, c.colour.g) << c.name;
    }
    // A list price of 0 is a course free for everybody, unlike the free-for-user kind above, which
    // does show the word.
    cocos2d::CCNode* free = CMoocRec::CreatePriceNode(CMoocInfo::kPriceList, 0, 35, false);
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(Shows(free, "Free")) << "a free course shows its picture alone";
    // A kind that matches none of the known ones gives no node, so callers have to check for null.
    EXPECT_EQ(CMoocRec::CreatePriceNode(5, 100, 35, false), nullptr);
}

}  // namespace
