#include "features/teaching_resources/older/campaign/vqRscCampaignContent.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqContentBlocks.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Content = vqRscCampaignContent;
using vqtest::SessionUser;

constexpr const char* kTexts =
    R"({"RscStrings":{"btntxt_cancel":"cancel","news_edit_text_delete":"delete","lc_movedown":"down",)"
    R"("lc_moveup":"up","lc_insertbefore":"insert","lc_topbutton_color":"colour",)"
    R"("news_chapter_add_small_title":"headline","news_chapter_add_mp3":"voice",)"
    R"("news_edit_addcontent_video":"video","news_edit_addcontent_horimagelist":"strip",)"
    R"("news_chapter_add_pictures":"pictures","notice_edit_add_image":"picture",)"
    R"("news_edit_addcontent_text":"text"}})";

// The content area of an editor, on a plain running scene that shows its menus.
class CampaignContent : public vqtest::SignedInScreenFixture {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, SessionUser::teacher(7001), kTexts));
        host = harness.director().getRunningScene();
        content = Content::create(host, nullptr, 1000, 1920, 35);
        ASSERT_NE(content, nullptr);
        content->retain();
    }
    void TearDown() override {
        CC_SAFE_RELEASE(content);
        harness.step();
    }
    // The menu's buttons from the bottom up, by their titles.
    std::vector<CLCButton*> menuButtons() {
        std::vector<CLCButton*> buttons;
        std::function<void(cocos2d::CCNode*)> walk = [&](cocos2d::CCNode* node) {
            if (auto* button = dynamic_cast<CLCButton*>(node); button && button->isVisible())
                buttons.push_back(button);
            if (node->getChildren())
                for (unsigned i = 0; i < node->getChildren()->count(); ++i)
                    walk(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i)));
        };
        if (content->GetOpenMenu())
            walk(content->GetOpenMenu());
        std::sort(buttons.begin(), buttons.end(),
                  [](CLCButton* a, CLCButton* b) { return a->getPositionY() < b->getPositionY(); });
        return buttons;
    }
    std::vector<std::string> menuTitles() {
        std::vector<std::string> titles;
        for (CLCButton* button : menuButtons())
            titles.push_back(button->title);
        return titles;
    }
    void press(const char* title) {
        for (CLCButton* button : menuButtons()) {
            if (button->title == title) {
                click(button);
                return;
            }
        }
        ADD_FAILURE() << "no button " << title;
    }
    void add(const char* title) {
        content->ShowAddContentMenu(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
        press(title);
    }
    // The items' (content type, order) as the list shows them, top down.
    std::vector<std::pair<int, int>> shown() {
        std::vector<std::pair<int, int>> out;
        for (const vqContentBlocks::Item& item : content->GetItems())
            out.push_back({item.type, item.control->layoutOrder});
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return out;
    }
    CLCBase* itemOfType(int type) {
        for (const vqContentBlocks::Item& item : content->GetItems())
            if (item.type == type)
                return item.control;
        return nullptr;
    }
    void menuOf(int type) {
        content->OnContentItemEvent(CLCBase::kEventClick, itemOfType(type), nullptr, nullptr);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCNode* host = nullptr;
    Content* content = nullptr;
};

constexpr int kText = vqContentBlocks::kText;
constexpr int kVideo = vqContentBlocks::kVideo;
constexpr int kHeadline = vqContentBlocks::kHeadline;
constexpr int kPictures = vqContentBlocks::kPictures;

TEST_F(CampaignContent, OrderKeysFollowAddsInsertsMovesAndRemovals) {
    struct Case {
        const char* what;
        std::function<void(CampaignContent&)> then;
        std::vector<std::pair<int, int>> shown;
        int counter;
    } cases[] = {
        {"three adds", [](CampaignContent&) {}, {{kText, 0}, {kVideo, 1}, {kHeadline, 2}}, 3},
        {"insert before the video",
         [](CampaignContent& t) {
             t.menuOf(kVideo);
             t.content->InsertContentBefore(CLCButton::kEventClicked, nullptr, nullptr, t.itemOfType(kVideo));
             t.press("pictures");
         },
         {{kText, 0}, {kPictures, 1}, {kVideo, 2}, {kHeadline, 3}},
         4},
        {"the first up changes nothing",
         [](CampaignContent& t) { t.menuOf(kText);
             t.press("up"); },
         {{kText, 0}, {kVideo, 1}, {kHeadline, 2}},
         3},
        {"the last down changes nothing",
         [](CampaignContent& t) { t.menuOf(kHeadline);
             t.press("down"); },
         {{kText, 0}, {kVideo, 1}, {kHeadline, 2}},
         3},
        {"the first down swaps it with the video",
         [](CampaignContent& t) { t.menuOf(kText);
             t.press("down"); },
         {{kVideo, 0}, {kText, 1}, {kHeadline, 2}},
         3},
        {"removing the middle leaves a gap",
         [](CampaignContent& t) { t.content->RemoveContentItem(t.itemOfType(kVideo)); },
         {{kText, 0}, {kHeadline, 2}},
         3},
        {"cancel after insert-before adds at the end",
         [](CampaignContent& t) {
             t.content->InsertContentBefore(CLCButton::kEventClicked, nullptr, nullptr, t.itemOfType(kVideo));
             t.press("cancel");
             t.add("pictures");
         },
         {{kText, 0}, {kVideo, 1}, {kHeadline, 2}, {kPictures, 3}},
         4},
        {"the background after insert-before adds at the end",
         [](CampaignContent& t) {
             t.content->InsertContentBefore(CLCButton::kEventClicked, nullptr, nullptr, t.itemOfType(kVideo));
             t.content->OnMenuBackgroundTouched(nullptr, 2);
             t.add("pictures");
         },
         {{kText, 0}, {kVideo, 1}, {kHeadline, 2}, {kPictures, 3}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CC_SAFE_RELEASE(content);
        harness.step();
        content = Content::create(host, nullptr, 1000, 1920, 35);
        content->retain();
        for (const char* kind : {"text", "video", "headline"})
            add(kind);
        c.then(*this);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(content->GetContentCounter(), c.counter);
        EXPECT_EQ(content->GetInsertPosition(), -1);
        EXPECT_EQ(content->GetOpenMenu(), nullptr);
        // Notes keep their item's order, one part below it.
        for (const vqContentBlocks::Item& item : content->GetItems()) {
            if (item.note) {
                EXPECT_EQ(item.note->layoutOrder, item.control->layoutOrder);
            }
        }
    }
}

TEST_F(CampaignContent, TextMenusOfferTheColourOnlyForBodyTexts) {
    add("text");
    add("headline");
    menuOf(kText);
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"cancel", "delete", "down", "up", "insert", "colour"}));
    menuOf(kHeadline);
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"cancel", "delete", "down", "up", "insert"}));
    press("delete");
    harness.step();
    EXPECT_EQ(shown(), (std::vector<std::pair<int, int>>{{kText, 0}}));
    EXPECT_EQ(content->GetOpenMenu(), nullptr);
    EXPECT_EQ(static_cast<CLCEdit*>(itemOfType(kText))->menuFlags, CLCEdit::kMenuColor);
}

TEST_F(CampaignContent, TheAddMenuStacksItsKindsAboveCancel) {
    content->ShowAddContentMenu(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"cancel", "headline", "voice", "video", "strip", "pictures",
                                                      "picture", "text"}));
    std::vector<CLCButton*> buttons = menuButtons();
    for (size_t i = 3; i < buttons.size(); ++i)
        EXPECT_FLOAT_EQ(buttons[i]->getPositionY(),
                        buttons[i - 1]->getPositionY() + buttons[i - 1]->getContentSize().height)
            << buttons[i]->title << " sits right above " << buttons[i - 1]->title;
    EXPECT_EQ(content->GetOpenMenu()->getParent(), host);
    EXPECT_EQ(GetGlobalParam(Content::kListParam), content->GetList());
}

TEST_F(CampaignContent, ContentDetailWritesFilledItemsInOrderAndReadsWhatItCan) {
    add("text");
    add("video");
    add("headline");
    static_cast<CLCEdit*>(itemOfType(kText))->SetPlainText("Draw spring");
    static_cast<CLCEdit*>(itemOfType(kHeadline))->SetPlainText("Spring");
    vqJson written;
    ASSERT_TRUE(written.parse(content->BuildContentDetail().c_str()));
    std::vector<vqJsonNode*>* list = written.getArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u) << "the empty video is left out";
    EXPECT_EQ((*list)[0]->getObject()->getInt("type", 0), kText);
    EXPECT_EQ((*list)[1]->getObject()->getInt("type", 0), kHeadline);
    EXPECT_STREQ((*list)[1]->getObject()->getString("text", ""), "Spring");

    struct Case {
        const char* what;
        const char* stored;
        std::vector<std::pair<int, int>> shown;
    } cases[] = {
        {"written by the editor", nullptr, {{kText, 0}, {kHeadline, 1}}},
        {"unknown kinds and non-objects skipped",
         R"({"list":[{"type":6,"text":"A"},{"type":40},7,{"type":10,"content":"B"}]})",
         {{kHeadline, 0}, {kText, 1}}},
        {"no JSON", "{list", {}},
        {"no list", R"({"items":[]})", {}},
    };
    const std::string mine = content->BuildContentDetail();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content* loaded = Content::create(host, nullptr, 1000, 1920, 35);
        loaded->retain();
        loaded->LoadContentDetail(c.stored ? c.stored : mine);
        std::vector<std::pair<int, int>> got;
        for (const vqContentBlocks::Item& item : loaded->GetItems())
            got.push_back({item.type, item.control->layoutOrder});
        EXPECT_EQ(got, c.shown);
        EXPECT_EQ(loaded->GetList()->isVisible(), !c.shown.empty());
        loaded->release();
    }
}

}  // namespace

namespace {

// Media items re-measure the list through the named parameter: it names the content area made last, and
// only the area it names takes it away.
TEST_F(CampaignContent, TheNamedListIsTheNewestAreasAndGoesWithIt) {
    Content* newer = Content::create(host, nullptr, 1000, 1920, 35);
    newer->retain();
    harness.step();
    EXPECT_EQ(GetGlobalParam(Content::kListParam), newer->GetList());
    content->release();
    content = nullptr;
    harness.step();
    EXPECT_EQ(GetGlobalParam(Content::kListParam), newer->GetList()) << "an older area leaves the newer's";
    newer->release();
    harness.step();
    EXPECT_EQ(GetGlobalParam(Content::kListParam), nullptr);
}

}  // namespace

namespace {

// A media item's note row goes back as its "note", only when the user wrote one.
TEST_F(CampaignContent, ANoteIsWrittenOnlyWhenFilled) {
    content->LoadContentDetail(
        R"({"list":[{"type":30,"rsc":"v1.mp4","w":320,"h":180,"d":8000,"state":200,"note":"old"},)"
        R"({"type":30,"rsc":"v2.mp4","w":320,"h":180,"d":8000,"state":200}]})");
    ASSERT_EQ(content->GetItems().size(), 2u);
    static_cast<CLCEdit*>(content->GetItems()[0].note)->SetPlainText("Watch to the end");
    static_cast<CLCEdit*>(content->GetItems()[1].note)->SetPlainText("");
    vqJson written;
    ASSERT_TRUE(written.parse(content->BuildContentDetail().c_str()));
    std::vector<vqJsonNode*>* list = written.getArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_STREQ((*list)[0]->getObject()->getString("note", "-"), "Watch to the end");
    EXPECT_STREQ((*list)[0]->getObject()->getString("rsc", ""), "v1.mp4");
    EXPECT_STREQ((*list)[1]->getObject()->getString("note", "-"), "-");
}

}  // namespace
