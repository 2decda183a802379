// The message centre of the "me" tab against the demo platform: the unread counts of a pupil's messages,
// the comments on the pupil's articles with their previews, and a reply to one of them.
#include "app/content/vqContentParserTable.h"
#include "app/public/vqSessionDataServices.h"
#include "app/shell/AppDelegate.h"
#include "engine/core/CCDirector.h"
#include "features/comment/vqCommentFeature.h"
#include "features/mysetup/msgcenter/vqMsgCenterHomeScene.h"
#include "features/mysetup/msgcenter/vqMsgCenterListScene.h"
#include "features/mysetup/msgcenter/vqMsgCenterReplyScene.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "features/news/vqNewsRegistration.h"
#include "features/news/vqNewsVqzoContentParser.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The features are registered for the lifetime of one test. Members are destroyed in reverse
// order, so each ScopedService goes before the object it was given; a new pair has to keep that
// order.
class DemoMessageCentre : public vqtest::DemoNoticesShell {
protected:
    // A null root means the running scene, so the lookup follows whichever page is on top at the
    // moment of the call. A nested call whose inner name is not found therefore searches the whole
    // scene.
    cocos2d::CCNode* named(const char* name, cocos2d::CCNode* root = nullptr) {
        return vqtest::FindNamed(root ? root : harness.director().getRunningScene(), name);
    }
    std::string textOf(const char* name, cocos2d::CCNode* root) {
        auto* label = dynamic_cast<CLCText*>(named(name, root));
        return label ? label->text : "<none>";
    }
    // Fires the control's clicked event directly, without a pointer position, so the control need
    // not be in view. The assertion leaves this helper alone; a caller goes on unless it checks
    // for fatal failures itself.
    void click(cocos2d::CCNode* node) {
        CLCBase* control = CLCBase::AsControl(node);
        ASSERT_NE(control, nullptr);
        control->event.Fire(vqEvents::kClicked, control, nullptr);
        harness.step();
    }
    // The list's rows top-down by their template's name.
    std::string rowKinds(CListView* list) {
        // Names are joined with one blank, for example "Panel_19 Panel_74"; a cell that holds no
        // control adds nothing.
        std::string kinds;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i)))
                kinds += (kinds.empty() ? "" : " ") + row->name;
        return kinds;
    }

    vqMySetupRegistration mySetup;
    vqNewsRegistration news;
    vqContentParserTable parsers;
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
};

// A pupil sees the unread comments on the "me" tab, opens them in the message centre, finds the comment on
// a deleted article marked so, and answers the teacher's newest comment; the answer is stored under it.
TEST_F(DemoMessageCentre, APupilReadsTheCommentsOnTheirArticlesAndAnswersOne) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    CLCBase* row = CLCBase::AsControl(named("Button_78_0_1"));
    ASSERT_NE(row, nullptr) << "the settings home runs";
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCNode* badge = named("Image_12", row);
        return badge && badge->isVisible();
    })) << "the unread messages show on the message centre's row";

    click(row);
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCNode* dot = named("yuan", named("Button_10"));
        return dot && dot->isVisible() && textOf("txt2", dot) == "1";
    })) << "one comment is newer than the pupil last read";
    // The next step is a pointer tap, so it waits until the waiting display has gone.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));

    ASSERT_NO_FATAL_FAILURE(tapNode(named("Button_10")));
    auto* listControl = dynamic_cast<CLCListView*>(named("ListView_34"));
    ASSERT_NE(listControl, nullptr) << "the comments' list runs";
    CListView* list = listControl->listView;
    const std::string title = "Spring sports day results";
    // The row count alone would not do: the title in row 0 shows that the article's preview has
    // been filled in as well.
    ASSERT_TRUE(harness.stepUntil([&] {
        return list->GetCellCount() == 4 && textOf("Label_34", list->GetNodeAt(0)) == title &&
               !dialogs.waitingShown;
    })) << rowKinds(list);
    EXPECT_EQ("Panel_19 Panel_74 Panel_19 Panel_75", rowKinds(list))
        << "the new comment above the separator, the comment on the deleted article at the end";
    EXPECT_EQ("See you all at the next one.", textOf("Label_39", list->GetNodeAt(0)));
    EXPECT_TRUE(dialogs.boxTexts().empty()) << testing::PrintToString(dialogs.boxTexts());

    // The reply is opened once the session holds the comment settings of the news app, including
    // their "config" object.
    ASSERT_TRUE(harness.stepUntil([] {
        vqJson* config = GetSessionDataServices().GetCommentConfig(vqNewsVqzoContentParser::kAppId);
        return config && config->getObject("config", false);
    }));
    click(named("Button_27", list->GetNodeAt(0)));
    cocos2d::CCNode* edit = named("TextField_6");
    ASSERT_NE(edit, nullptr) << "the reply page runs";
    // The tap gives the field the input before the text is typed.
    ASSERT_NO_FATAL_FAILURE(tapNode(edit));
    harness.typeText("Thank you, Ms Wang!");
    harness.step();
    EXPECT_STREQ("Thank you, Ms Wang!", dynamic_cast<CLCEdit*>(edit)->GetText());
    // The typed answer has 19 characters, and the expected counter is formatted from the same text
    // table entry with 19 and 200.
    std::string counter;
    FormatRscString(&counter, "@comment_label_edit_count", 19, 200);
    EXPECT_EQ(counter, textOf("Label_7", nullptr));
    ASSERT_NO_FATAL_FAILURE(tapNode(named("Button_4_0")));
    // Sender, receiver and text are joined into one value, so a single comparison covers the
    // three. The filter on parent_id 7 makes sure the answer hangs under the comment it replies
    // to.
    const char* stored =
        "SELECT from_user || ' ' || to_user || ' ' || comment FROM comments WHERE app_id = 1104 "
        "AND content_id = 'news-01' AND parent_id = 7";
    ASSERT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(stored, {}, "") == "2002 1001 Thank you, Ms Wang!"; }))
        << testing::PrintToString(dialogs.boxTexts());
    EXPECT_NE(named("ListView_34"), nullptr) << "back on the list";
}

}  // namespace
