/*
 * Drives the draft list popup of CDraftMng through its button, its items and its bottom bar, with
 * draft files written beforehand into a temporary user folder. A subclass template replaces the
 * editor with an empty scene and logs which draft index was current when it was asked for. Each
 * test fires the same events that the widgets would send, then compares the popup's items, the
 * stored drafts and that log. Index 0 is the oldest draft, while the popup lists the newest first.
 */
#include "ui/scene/CDraftMng.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/ProgramScreenTest.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Drafts are stored per user, so pointing this folder into the harness home keeps the tests off
// real files.
class UserFolderApp : public vqtest::FakeScreenApp {
public:
    std::string GetUserShareDir() override { return userFolder; }
    std::string userFolder;
};

template <class Manager>
class EditorDrafts : public Manager {
public:
    cocos2d::CCScene* CreateScene() override {
        // Logs the index at the moment the editor is made: -1 stands for a new draft, other values
        // for a position in the file. The call needs "this->" because the base class depends on
        // the template parameter.
        opened.push_back(this->GetCurrentIndex());
        return cocos2d::CCScene::create();
    }
    std::vector<int> opened;
};

class DraftList : public ProgramScreenTest {
protected:
    void SetUp() override {
        // The base set-up goes first, since the text tables and the folder below build on what it
        // prepares.
        ProgramScreenTest::SetUp();
        UseTextTables(R"({"RscStrings":{"common_notitle":"Untitled","mooc_etd_noname":"No name",
            "blog_edit_draft_title":"Drafts"}})");
        app.userFolder = (harness.home().root() / "u7").string();
        std::filesystem::create_directories(app.userFolder);
    }
    // A draft file of the titles, oldest first ("" for a draft without one).
    void WriteDrafts(const char* file, const std::vector<std::string>& titles) {
        // For {"a", ""} this writes {"draft":[{"title":"a"},{}]}. Titles are inserted without
        // escaping, so they must not contain quotes or backslashes.
        std::string json = "{\"draft\":[";
        for (size_t i = 0; i < titles.size(); ++i)
            json += std::string(i ? "," : "") + (titles[i].empty() ? "{}" : "{\"title\":\"" + titles[i] + "\"}");
        harness.home().writeFile("u7/" + std::string(file), json + "]}");
    }
    // Joins each item's text with the draft index kept in its user data, so "c#1" checks the label
    // and the draft behind it together.
    static std::vector<std::string> Shown(const CDraftMng& drafts) {
        std::vector<std::string> titles;
        for (CLCText* item : drafts.GetPopupItems())
            titles.push_back(item->GetDisplayText() + "#" +
                             std::to_string(reinterpret_cast<intptr_t>(item->getUserData())));
        return titles;
    }
    std::vector<std::string> Stored(CDraftMng& drafts) {
        std::vector<std::string> titles;
        const std::vector<vqJsonNode*>* list = drafts.LoadDrafts()->getArray("draft");
        // A file without a "draft" array gives a null list, which counts as no drafts.
        for (size_t i = 0; list && i < list->size(); ++i)
            titles.emplace_back((*list)[i]->getObject()->getString("title", ""));
        return titles;
    }
    static bool OnScreen(const CDraftMng& drafts) {
        // A popup object may exist without being shown, so it must also have a parent.
        return drafts.GetPopup() && drafts.GetPopup()->getParent();
    }

    UserFolderApp app;
};

constexpr int kEnded = cocos2d::ui::TOUCH_EVENT_ENDED;

TEST_F(DraftList, WithoutDraftsTheButtonOpensANewDraftAtOnce) {
    EditorDrafts<CDraftMngBlog> drafts;
    // Only the end of a touch acts; the start of one must open nothing.
    drafts.OnDraftButton(nullptr, cocos2d::ui::TOUCH_EVENT_BEGAN);
    EXPECT_TRUE(drafts.opened.empty());
    drafts.OnDraftButton(nullptr, kEnded);
    EXPECT_EQ(drafts.opened, std::vector<int>{-1});
    EXPECT_EQ(drafts.GetPopup(), nullptr);
}

// Twelve drafts have the indexes 0 to 11, so the ten newest are 11 down to 2, and d0 and d1 are
// left out. The items keep their file indexes and are not renumbered from 0.
TEST_F(DraftList, TheListShowsAtMostTenDraftsNewestFirstWithTheManagersUntitledText) {
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(i == 10 ? "" : "d" + std::to_string(i));
    WriteDrafts("blog_draft.json", twelve);
    EditorDrafts<CDraftMngBlog> blog;
    blog.OnDraftButton(nullptr, kEnded);
    ASSERT_TRUE(OnScreen(blog));
    EXPECT_EQ(Shown(blog), (std::vector<std::string>{"d11#11", "Untitled#10", "d9#9", "d8#8", "d7#7", "d6#6", "d5#5",
                                                     "d4#4", "d3#3", "d2#2"}));
    blog.ClosePopup();

    // The same missing title reads differently here, because each manager brings its own untitled
    // text.
    WriteDrafts("teacher_draft.json", {""});
    EditorDrafts<CDraftMngTeacher> teacher;
    teacher.OnDraftButton(nullptr, kEnded);
    EXPECT_EQ(Shown(teacher), std::vector<std::string>{"No name#0"});
}

TEST_F(DraftList, ATappedDraftOpensAndDeletingOneLowersTheIndexesAboveIt) {
    WriteDrafts("blog_draft.json", {"a", "b", "c"});
    EditorDrafts<CDraftMngBlog> drafts;
    drafts.OnDraftButton(nullptr, kEnded);
    ASSERT_EQ(drafts.GetPopupItems().size(), 3u);
    CLCText* b = drafts.GetPopupItems()[1];
    // This event asks for the item's deletion. Removing index 1 moves "c" from 2 to 1, and the
    // open list must show that, or a later tap would address the wrong draft.
    b->event.Fire(CLCBase::kEventNotify, b, nullptr);
    EXPECT_EQ(Stored(drafts), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Shown(drafts), (std::vector<std::string>{"c#1", "a#0"}));
    EXPECT_TRUE(OnScreen(drafts));

    // The items are fetched again after the deletion, as the earlier pointers may no longer match
    // the list. "c" must now open with its lowered index 1.
    CLCText* c = drafts.GetPopupItems()[0];
    c->event.Fire(CLCBase::kEventItemTouch, c, nullptr);
    EXPECT_EQ(drafts.opened, std::vector<int>{1});
    EXPECT_EQ(drafts.GetPopup(), nullptr) << "the list goes when a draft opens";
}

TEST_F(DraftList, DeletingTheOnlyDraftRemovesTheList) {
    WriteDrafts("blog_draft.json", {"only"});
    EditorDrafts<CDraftMngBlog> drafts;
    drafts.OnDraftButton(nullptr, kEnded);
    CLCText* only = drafts.GetPopupItems()[0];
    only->event.Fire(CLCBase::kEventNotify, only, nullptr);
    EXPECT_TRUE(Stored(drafts).empty());
    // An empty list is not left standing: the popup goes with its last draft.
    EXPECT_EQ(drafts.GetPopup(), nullptr);
}

TEST_F(DraftList, TheButtonsCloseTheListOrOpenANewDraft) {
    WriteDrafts("blog_draft.json", {"a"});
    EditorDrafts<CDraftMngBlog> drafts;
    for (int button : {0, 1}) {
        drafts.OnDraftButton(nullptr, kEnded);
        ASSERT_TRUE(OnScreen(drafts));
        // The handler receives only the bar, so it has to learn from the bar which button was
        // tapped. A bar with a single node numbered 0 or 1 stands in for the real one.
        CLCMultiNodeButton bar;
        bar.AddNode(cocos2d::CCNode::create(), button);
        drafts.OnListButton(CLCMultiNodeButton::kEventTapped, &bar, nullptr, nullptr);
        EXPECT_EQ(drafts.GetPopup(), nullptr);
    }
    // The log spans both passes: button 0 adds nothing to it and button 1 adds the -1 of a new
    // draft.
    EXPECT_EQ(drafts.opened, std::vector<int>{-1}) << "only the new button opens the editor";
}

}  // namespace
