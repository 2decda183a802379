#include "base/vqJson.h"
#include "engine/core/CCUserDefault.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomePageView.h"
#include "features/news_channels/vqNewsHomeTemplate.h"
#include "features/news_channels/vqNewsModelDetailScene.h"
#include "tests/features/news_channels/ChannelSettingsFixture.h"
#include "tests/features/news_channels/KeyValueFake.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace vqtest;
using Editor = vqNewsModelDetailScene;
using Template = vqNewsHomeTemplate;

namespace {

// A page of the template with every text "Text n" and every picture an address of its own.
std::string FullPage(int type, size_t texts, size_t pictures) {
    vqJson page;
    page.setInt("modeltype", type);
    for (size_t i = 1; i <= texts; ++i)
        page.setStdString(("edit" + std::to_string(i)).c_str(), "Text " + std::to_string(i));
    for (size_t i = 1; i <= pictures; ++i)
        page.setStdString(("image" + std::to_string(i)).c_str(),
                          "http://pictures.example/p" + std::to_string(i) + ".png");
    std::string text;
    page.toString(&text);
    return text;
}

class HomePage : public ChannelSettingsFixture {
protected:
    void SetUp() override {
        ChannelSettingsFixture::SetUp();
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey(Editor::kFirstUseKey, false);
    }
    // The page built into a plain scene, as the column home builds it.
    vqNewsHomePageView* Built(const std::string& text) {
        cocos2d::CCScene* scene = runScene();
        CC_SAFE_RELEASE(view);
        view = vqNewsHomePageView::create();
        view->retain();
        return view->Build(scene, 0, cocos2d::CCSize(1080, 1670), text.c_str()) ? view : nullptr;
    }
    void TearDown() override {
        CC_SAFE_RELEASE(view);
        ChannelSettingsFixture::TearDown();
    }
    Editor* OpenEditor(const char* stored) {
        vqJson page;
        const bool withPage = stored && page.parse(stored);
        return Push<Editor>(Editor::scene(7, 73, "Seven", withPage ? &page : nullptr));
    }
    bool Shown(const char* name, cocos2d::CCNode* root = nullptr) {
        cocos2d::CCNode* node = named(name, root);
        return node && node->isVisible();
    }
    // Types into a field of the template as the keyboard would.
    static void Type(Template::Field& field, const std::string& text) {
        field.edit->SetPlainText(text);
        field.edit->event.Fire(CLCEdit::kEventChanged, field.edit, nullptr);
    }
    static std::unique_ptr<vqJson> Parsed(const std::string& text) {
        auto page = std::make_unique<vqJson>();
        EXPECT_TRUE(page->parse(text.c_str())) << text;
        return page;
    }

    vqNewsHomePageView* view = nullptr;
    KeyValueFake store{server};
};

// Each template reads every member of its page in order and writes the same page back; a picture of one
// blank keeps the template's own, and what the page says is shown as typed, never as a file of ours.
TEST_F(HomePage, EveryTemplateReadsAndWritesItsPage) {
    struct Case {
        int type;
        size_t texts, pictures;
    } cases[] = {{Template::kOne, 8, 6}, {Template::kTwo, 5, 8}, {Template::kThree, 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<vqJson> page = Parsed(FullPage(c.type, c.texts, c.pictures));
        page->setString("edit1", "@app");
        page->setString("image2", " ");
        page->setString("image3", "/home/someone/secret.png");
        page->setString(("edit" + std::to_string(c.texts + 1)).c_str(), "one too many");
        std::string text;
        page->toString(&text);
        ASSERT_NE(Built(text), nullptr);
        Template& shown = view->Template();
        ASSERT_EQ(shown.Fields().size(), c.texts);
        ASSERT_EQ(shown.Pictures().size(), c.pictures);
        EXPECT_STREQ(shown.Fields()[0].edit->GetText(), "@app") << "shown as typed";
        EXPECT_EQ(shown.Pictures()[2].reference, "") << "a local path is not shown";
        std::unique_ptr<vqJson> written = Parsed(shown.Write());
        EXPECT_EQ(written->getInt("modeltype", 0), c.type);
        for (size_t i = 2; i <= c.texts; ++i)
            EXPECT_STREQ(written->getString(("edit" + std::to_string(i)).c_str(), ""),
                         ("Text " + std::to_string(i)).c_str());
        EXPECT_EQ(written->getString(("edit" + std::to_string(c.texts + 1)).c_str(), nullptr), nullptr);
        EXPECT_STREQ(written->getString("image1", ""), "http://pictures.example/p1.png");
        EXPECT_STREQ(written->getString("image2", ""), " ");
        EXPECT_STREQ(written->getString("image3", ""), " ");
        for (const Template::Field& field : shown.Fields())
            EXPECT_FALSE(field.edit->editable) << "the column home's page is read only";
        for (CLCBase* decoration : shown.Decorations())
            EXPECT_FALSE(decoration->isVisible());
    }
}

TEST_F(HomePage, WhatIsNoPageOfATemplateBuildsNothing) {
    for (const char* text : {"", "not json", "[1,2]", R"({"modeltype":5})", R"({"modeltype":"1024"})",
                             R"({"edit1":"no type"})"}) {
        EXPECT_EQ(Built(text), nullptr) << text;
        EXPECT_FALSE(view->IsShown());
    }
}

// A long growing text makes its section taller; a short one never makes it lower than the template.
TEST_F(HomePage, AGrowingTextTakesItsSectionWithIt) {
    ASSERT_NE(Built(R"({"modeltype":1024,"edit2":"short"})"), nullptr);
    Template::Field& grown = view->Template().Fields()[1];
    const float templateHeight = grown.section->getContentSize().height;
    EXPECT_EQ(grown.edit->getContentSize().height, grown.initialHeight);
    std::string lines;
    for (int i = 0; i < 12; ++i)
        lines += "A line of the channel's own story that wraps at the edge of the page\n";
    vqJson page;
    page.setInt("modeltype", Template::kOne);
    page.setStdString("edit2", lines);
    std::string text;
    page.toString(&text);
    ASSERT_NE(Built(text), nullptr);
    Template::Field& tall = view->Template().Fields()[1];
    const float growth = tall.edit->getContentSize().height - tall.initialHeight;
    EXPECT_GT(growth, 0);
    EXPECT_FLOAT_EQ(tall.section->getContentSize().height, templateHeight + growth);
    Type(tall, "");
    view->Template().Grow(tall);
    EXPECT_FLOAT_EQ(tall.section->getContentSize().height, templateHeight);
    EXPECT_FLOAT_EQ(tall.edit->getContentSize().height, tall.initialHeight);
}

// The editor's states: which buttons each shows, and where back (button and key alike) leads.
TEST_F(HomePage, TheEditorMovesThroughItsStates) {
    struct Step {
        const char* tapped;  // null: the back key
        Editor::State state;
        bool preview, right, edit;
    };
    struct Case {
        const char* stored;
        std::vector<Step> steps;
        bool closes;
    } cases[] = {
        {nullptr,
         {{"Button_19_0_0_0_0_1", Editor::kEditing, true, false, false},
          {"Button_22", Editor::kPreview, false, true, false},
          {"Button_back", Editor::kEditing, true, false, false},
          {nullptr, Editor::kChoosing, false, false, true}},
         true},
        {R"({"modeltype":3072,"edit1":"x"})",
         {{"Button_19_0_0_0_0_1", Editor::kEditing, true, false, false},
          {nullptr, Editor::kViewing, false, true, true},
          {"Button_22_0", Editor::kChoosing, false, false, true},
          {"Button_back", Editor::kViewing, false, true, true}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no page");
        Editor* editor = OpenEditor(c.stored);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetState(), c.stored ? Editor::kViewing : Editor::kChoosing);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.tapped ? step.tapped : "back key");
            clock.advance(1000);
            if (step.tapped)
                click(CLCBase::AsControl(named(step.tapped, editor)));
            else
                editor->keyBackClicked();
            harness.step();
            EXPECT_EQ(editor->GetState(), step.state);
            EXPECT_EQ(Shown("Button_22", editor), step.preview);
            EXPECT_EQ(Shown("Button_22_0", editor), step.right);
            EXPECT_EQ(Shown("Button_19_0_0_0_0_1", editor), step.edit);
            EXPECT_EQ(Shown("Panel_68", editor),
                      step.state == Editor::kChoosing || step.state == Editor::kViewing);
            for (const Template::Picture& picture : editor->Template().Pictures())
                EXPECT_EQ(picture.area->isVisible(), step.state == Editor::kEditing);
        }
        if (c.stored) {
            EXPECT_EQ(editor->Template().GetType(), Template::kThree) << "the stored page came back";
        }
        EXPECT_EQ(OnTop<Editor>(), editor);
        editor->keyBackClicked();
        harness.step();
        EXPECT_EQ(OnTop<Editor>() == nullptr, c.closes);
    }
}

// The hint of the first use comes once per machine.
TEST_F(HomePage, TheFirstUseHintComesOnce) {
    ASSERT_NE(OpenEditor(nullptr), nullptr);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_home_edit_first");
    dialogs.press(DialogAnswer::Ok);
    harness.director().popScene();
    harness.step();
    dialogs.boxes.clear();
    ASSERT_NE(OpenEditor(nullptr), nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());
    ASSERT_NE(OpenEditor(R"({"modeltype":1024})"), nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Another template drops what was typed in the last one; the chooser opens from the title.
TEST_F(HomePage, ChoosingAnotherTemplateDropsWhatWasTyped) {
    Editor* editor = OpenEditor(nullptr);
    ASSERT_NE(editor, nullptr);
    click(CLCBase::AsControl(named("Button_19_0_0_0_0_1", editor)));
    Type(editor->Template().Fields()[0], "Our school");
    clock.advance(1000);
    click(CLCBase::AsControl(named("Button_back", editor)));
    ASSERT_EQ(editor->GetState(), Editor::kChoosing);
    EXPECT_FALSE(editor->IsChooserShown());
    tap(named("Panel_78", editor));
    ASSERT_TRUE(editor->IsChooserShown());
    click(CLCBase::AsControl(named("Button_27_0", editor)));
    EXPECT_EQ(editor->Template().GetType(), Template::kTwo);
    EXPECT_FALSE(editor->IsChooserShown());
    click(CLCBase::AsControl(named("Button_27_1", editor)));
    EXPECT_EQ(editor->Template().GetType(), Template::kTwo) << "a hidden chooser takes no taps";
    tap(named("Panel_78", editor));
    click(CLCBase::AsControl(named("Button_27_1", editor)));
    ASSERT_EQ(editor->Template().GetType(), Template::kOne);
    EXPECT_STREQ(editor->Template().Fields()[0].edit->GetText(), "");
}

// A page whose pictures all come from the stored page uploads nothing: it is stored, the column is
// registered and the editor closes. A store that refused leaves the preview to publish again.
TEST_F(HomePage, PublishingStoresThePageThenRegistersTheColumn) {
    news.Reply("updColumnForChannel", R"({"result":0})");
    const std::string stored = FullPage(Template::kThree, 3, 5);
    Editor* editor = OpenEditor(stored.c_str());
    ASSERT_NE(editor, nullptr);
    click(CLCBase::AsControl(named("Button_19_0_0_0_0_1", editor)));
    Type(editor->Template().Fields()[1], "Changed");
    clock.advance(1000);
    click(CLCBase::AsControl(named("Button_22", editor)));
    ASSERT_EQ(editor->GetState(), Editor::kPreview);
    EXPECT_EQ(dynamic_cast<CLCText*>(named("Label_6", editor))->text, "Seven");

    store.refuseWrites = true;
    clock.advance(1000);
    click(CLCBase::AsControl(named("Button_22_0", editor)));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_news_home_page_not_stored");
    EXPECT_TRUE(server.requestsTo("/edunews/updColumnForChannel.ashx").empty());
    EXPECT_EQ(editor->GetState(), Editor::kPreview);

    store.refuseWrites = false;
    clock.advance(1000);
    click(CLCBase::AsControl(named("Button_22_0", editor)));
    ASSERT_TRUE(harness.stepUntil([&] { return OnTop<Editor>() == nullptr; }));
    EXPECT_TRUE(server.requestsTo("/upload").empty());
    std::unique_ptr<vqJson> page = Parsed(store.Get("newshomepage_7"));
    EXPECT_STREQ(page->getString("edit2", ""), "Changed");
    EXPECT_STREQ(page->getString("image5", ""), "http://pictures.example/p5.png");
    const std::vector<RecordedRequest> updates = server.requestsTo("/edunews/updColumnForChannel.ashx");
    ASSERT_EQ(updates.size(), 1u);
    std::vector<std::string> fields;
    for (const auto& [name, value] : updates[0].form)
        fields.push_back(name + "=" + value);
    EXPECT_EQ(fields, (std::vector<std::string>{"chaid=7", "colid=73", "coln=Home page", "colv=1", "colc=0",
                                                "range=7"}));
}

}  // namespace
