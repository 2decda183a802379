/*
 * Checks behaviour of the notice list screen apart from its single rows: check groups that
 * recolour their labels, lookup of controls by path, and how much of a long reply is listed. Each
 * test registers the list reply first and then pushes the screen, so the answer is in place when
 * the screen asks for it. The fixture supplies the harness and the scene, and the helpers below
 * build buttons whose label colour can be read back.
 */
#include "features/notices/current/CMyEasyScene.h"
#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/current/CNewNoticeListView.h"

#include "base/vqClock.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

class NoticeSceneBase : public NoticeScreenFixture {};

// A check button with its label, as a layout draws it.
CLCCheckButton* LabelledButton(const cocos2d::ccColor3B& colour) {
    CLCCheckButton* button = CLCCheckButton::create();
    CLCText* label = CLCText::create();
    label->name = "Label_1";
    label->textColor = colour;
    button->addChild(label);
    return button;
}

// Works for buttons from LabelledButton; the found label is cast and read without a check.
cocos2d::ccColor3B ColourOf(CLCCheckButton* button) {
    return static_cast<CLCText*>(button->FindByName("Label_1"))->textColor;
}

bool Same(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(NoticeSceneBase, ACheckGroupShowsEveryLabelUncheckedUntilAButtonIsChecked) {
    reply("GET", "/notice/base/getuserreceivelist", NoticeList({}));
    auto* screen = push<CNewNoticeListScene>(CNewNoticeListScene::sceneFromApp(nullptr));
    ASSERT_NE(screen, nullptr);
    const cocos2d::ccColor3B red = {255, 0, 0}, grey = {128, 128, 128};
    // The first label starts red and the other two grey, so the later expectations show red
    // standing for checked and grey for unchecked. buttons[1] was made grey and must still turn
    // red when clicked.
    CLCCheckButton* buttons[] = {LabelledButton(red), LabelledButton(grey), LabelledButton(grey)};
    for (CLCCheckButton* button : buttons)
        screen->addChild(button);
    screen->AddCheckGroup(buttons, 3, "Label_1", nullptr);
    for (CLCCheckButton* button : buttons)
        EXPECT_TRUE(Same(ColourOf(button), grey));
    buttons[1]->event.Fire(CLCCheckButton::kEventClicked, buttons[1], nullptr);
    EXPECT_TRUE(buttons[1]->checked);
    EXPECT_TRUE(Same(ColourOf(buttons[1]), red));
    EXPECT_TRUE(Same(ColourOf(buttons[0]), grey));
    // Unchecking from code has to recolour the label just as a click does.
    screen->SetCheckState(buttons[1], false);
    EXPECT_TRUE(Same(ColourOf(buttons[1]), grey));
}

TEST_F(NoticeSceneBase, ControlsAreFoundByTheirPathBelowTheRenamedTopBar) {
    reply("GET", "/notice/base/getuserreceivelist", NoticeList({}));
    auto* screen = push<CNewNoticeListScene>(CNewNoticeListScene::sceneFromApp(nullptr));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->FindControlByPath("top/title"), screen->titleText);
    EXPECT_NE(screen->FindControlByPath("top/back"), nullptr);
    EXPECT_EQ(screen->FindControlByPath("top/text"), nullptr) << "the title was renamed";
    EXPECT_EQ(screen->FindControlByPath("top/nothing"), nullptr);
    EXPECT_EQ(screen->FindControlByPath(""), nullptr);
    EXPECT_EQ(screen->FindControlByPath("ding"), nullptr);
    EXPECT_GT(screen->topBarHeight, 0);
}

TEST_F(NoticeSceneBase, AReplyOfTenThousandNoticesAddsThirty) {
    std::vector<NoticeRecord> many;
    for (int i = 0; i < 10000; ++i) {
        NoticeRecord notice{"n" + std::to_string(i)};
        notice.pubtime = vq_now() - i;
        many.push_back(notice);
    }
    reply("GET", "/notice/base/getuserreceivelist", NoticeList(many));
    auto* screen = push<CNewNoticeListScene>(CNewNoticeListScene::sceneFromApp(nullptr));
    CNewNoticeListView* view = screen->GetView(0);
    // Waiting for both the end of the load and a non-empty list keeps the count below from being
    // read too early.
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsLoading() && view->GetNotices()->count() > 0; }));
    EXPECT_EQ(view->GetNotices()->count(), 30u);
}

}  // namespace
