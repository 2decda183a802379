#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using classmoments_test::ClassMomentsFixture;

constexpr const char* kTexts = R"({"RscStrings":{"classspace_share_title_photo":"Class photos",
  "classspace_share_title_video":"Class video","classspace_share_title_honor":"Class honour",
  "classspace_share_title_growup":"Growth record"},"MsgStrings":{"msg_classspace_no_exist":"Gone."}})";

class ClassMomentsSharedPost : public ClassMomentsFixture {
protected:
    vqClassMomentsShareScene* open(int classId, int postId) {
        SetGlobalParam("ClassMomentsClassID", GlobalParamInt(classId));
        SetGlobalParam("ClassMomentsContentID", GlobalParamInt(postId));
        cocos2d::CCScene* scene = vqClassMomentsShareScene::scene();
        RemoveGlobalParam("ClassMomentsClassID");
        RemoveGlobalParam("ClassMomentsContentID");
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqClassMomentsShareScene*>(scene->getUserData());
    }
};

TEST_F(ClassMomentsSharedPost, TheTitleNamesThePostsKind) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601), kTexts));
    struct Case {
        int category;
        const char* title;
    };
    const Case cases[] = {{1, "Class photos"},
                          {205, "Class photos"},
                          {2, "Class video"},
                          {3, "Class honour"},
                          {150, "Growth record"},
                          {101, "Growth record"},
                          {4, ""},
                          {200, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.title, vqClassMomentsShareScene::TitleFor(c.category)) << c.category;
}

TEST_F(ClassMomentsSharedPost, ThePostShowsOnceUnderItsTitleAndAGonePostClosesTheScreen) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601), kTexts));
    setMethod("get_content_by_id", [this](vqJson& v) {
        if (v.getInt("v2", 0) != 100)
            return std::string(R"({"c":200})");
        return R"({"c":200,"v":)" + Posts(1, 100, 12).front() + "}";
    });
    EXPECT_EQ(nullptr, open(601, 0)) << "no post named";
    cocos2d::CCScene* below = harness.director().getRunningScene();
    vqClassMomentsShareScene* screen = open(601, 100);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->cell() != nullptr; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(1, screen->postList()->listView->GetCellCount());
    auto* title = dynamic_cast<CLCText*>(screen->FindControl("Label_121"));
    ASSERT_NE(nullptr, title);
    EXPECT_TRUE(title->isVisible());
    const auto asked = calls("get_content_by_id");
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(601, asked[0].v->getInt("v1", 0));
    // On its own page the post's last picture tile shows the pictures, not the page again.
    screen->cell()->onPictureTapped(vqClassMomentsCell::kStackTile);
    ASSERT_FALSE(viewer.shown.empty());
    EXPECT_EQ((std::pair<size_t, size_t>{12, 8}), viewer.shown.back());
    EXPECT_EQ(screen, harness.director().getRunningScene()->getUserData());
    screen->onExit();
    screen->onEnter();
    harness.step();
    EXPECT_EQ(1u, calls("get_content_by_id").size()) << "entering again asks nothing";

    harness.director().popScene();
    harness.step();
    ASSERT_NE(nullptr, open(601, 7));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_TRUE(settle());
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(below, harness.director().getRunningScene()) << "the gone post's screen closed";
}

// The ids of a shared post come from links: a missing or negative one opens no screen and asks nothing.
TEST_F(ClassMomentsSharedPost, IdsThatAreNotPositiveOpenNothing) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601), kTexts));
    const std::pair<int, int> cases[] = {{601, 0}, {0, 100}, {601, -5}, {-601, 100}, {-1, -1}};
    for (const auto& [classId, postId] : cases)
        EXPECT_EQ(nullptr, open(classId, postId)) << classId << " " << postId;
    harness.step(2);
    EXPECT_TRUE(calls("get_content_by_id").empty());
}

}  // namespace
