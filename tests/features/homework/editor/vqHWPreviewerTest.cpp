/*
 * Shows homework records in the preview and checks what the list makes of them: section titles,
 * answer forms, the receiver panel and the send button. A record is built by hand or comes from an
 * open editor. Those built by hand are retained for as long as their preview may be on the scene
 * stack and released at the very end. Controls are looked up by name within the list's cells, so a
 * preview has to be pushed and stepped before it is read.
 */
#include "features/homework/editor/vqHWPreviewer.h"

#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "tests/features/homework/editor/EditorFixture.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hweditor {
namespace {

class Previewer : public EditorFixture {
protected:
    void TearDown() override {
        // The base goes first, so the records are still alive while it takes the test's screens
        // down.
        EditorFixture::TearDown();
        for (vqHomework* record : kept)
            record->release();
    }
    // The opener keeps the record alive while the preview shows.
    vqHWPreviewer* show(vqHomework* record) {
        // A record shown twice is retained and listed once, so each entry in kept stands for one
        // reference and gets one release.
        if (std::find(kept.begin(), kept.end(), record) == kept.end()) {
            record->retain();
            kept.push_back(record);
        }
        cocos2d::CCScene* scene = vqHWPreviewer::scene(record);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        return static_cast<vqHWPreviewer*>(scene->getUserData());
    }
    // The texts of the section titles in list order.
    static std::vector<std::string> sectionTitles(vqHWPreviewer* previewer) {
        std::vector<std::string> titles;
        CLCListView* list = previewer->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* text = dynamic_cast<CLCText*>(list->GetItemAt(i));
            // A title is known by the ". " after its number, as in "2. Documents". Any other text
            // cell with these two characters would be counted as well, so the records here hold no
            // such text.
            if (text && text->text.find(". ") != std::string::npos)
                titles.push_back(text->text);
        }
        return titles;
    }
    // Goes through the cells in list order and returns the first match. Null means that no cell
    // has the control, which the notice case relies on.
    static CLCBase* cell(vqHWPreviewer* previewer, const char* name) {
        CLCListView* list = previewer->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* item = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (CLCBase* found = item ? item->FindByName(name) : nullptr)
                return found;
        }
        return nullptr;
    }
    // The preview the editor's bar opened for a notice with a requirement.
    vqHWPreviewer* previewFrom(vqHWEditorScene* editor) {
        editor->GetRequirementEdit()->SetText("Read page 5");
        editor->RunAction(vqHWEditorScene::kPreview);
        harness.steps(2);
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene();
        return dynamic_cast<vqHWPreviewer*>(static_cast<cocos2d::CCObject*>(top->getUserObject()));
    }
    std::vector<vqHomework*> kept;
};

// The tens digit, an X and the units digit make the number: 21 reads 2X1. A tens digit of 1 and a
// units digit of 0 are left out, so 11 is X1, 20 is 2X and 10 is X alone. Below ten the plain
// digit stands.
TEST_F(Previewer, SectionNumbersReadAsTensAndUnits) {
    struct Case {
        int n;
        const char* title;
    } cases[] = {{1, "1. A"},   {9, "9. A"},    {10, "X. A"},  {11, "X1. A"},
                 {20, "2X. A"}, {21, "2X1. A"}, {99, "9X9. A"}};
    for (const Case& c : cases)
        EXPECT_EQ(vqHWPreviewer::SectionTitle(c.n, "A"), c.title) << c.n;
}

TEST_F(Previewer, OnlyTheSetAnswerFormsShowPackedToTheLeft) {
    vqHomework* record = vqHomework::create(vqHomework::kMultiMedia);
    // Of the four forms these two bits switch on text and video; picture and voice stay hidden.
    record->submitType = 0x01 | 0x08;
    vqHWPreviewer* previewer = show(record);
    ASSERT_NE(previewer, nullptr);
    CLCBase* forms = cell(previewer, "Panel_21");
    ASSERT_NE(forms, nullptr);
    CLCBase* picture = forms->FindByName("Image_20");
    CLCBase* text = forms->FindByName("Image_20_0");
    CLCBase* voice = forms->FindByName("Image_20_0_1");
    CLCBase* video = forms->FindByName("Image_20_0_1_2");
    // The shown forms close up from the left: text takes the first place at 400 and video the next
    // at 530, both scaled to the screen, although hidden forms come before each of them in the
    // layout.
    const float firstX = 400, step = 130;  // the layout's places
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(voice->isVisible());
    ASSERT_TRUE(text->isVisible());
    ASSERT_TRUE(video->isVisible());
    EXPECT_FLOAT_EQ(text->getPositionX(), firstX * previewer->designScaleX);
    EXPECT_FLOAT_EQ(video->getPositionX(), (firstX + step) * previewer->designScaleX);

    vqHWPreviewer* notice = show(vqHomework::create(vqHomework::kNotice));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(cell(notice, "Panel_21"), nullptr) << "a notice has no answer forms";
}

TEST_F(Previewer, ALongReceiverListGrowsItsPanelAndKeepsTheCaptionAtTheTop) {
    vqHomework* record = vqHomework::create(vqHomework::kNotice);
    record->receiverNames = {"Class 601"};
    vqHWPreviewer* one = show(record);
    ASSERT_NE(one, nullptr);
    CLCBase* panel = cell(one, "Panel_19");
    ASSERT_NE(panel, nullptr);
    const float height = panel->getContentSize().height;
    // Positions count from the bottom edge, so the caption keeps its place at the top only if it
    // is moved up as the panel grows. With made-up numbers: at 80 in a panel of 100 it is 20 from
    // the top, and in a panel of 260 it has to stand at 240.
    const float captionFromTop = height - panel->FindByName("Label_19_0_0_0")->getPositionY();
    for (int i = 0; i < 40; ++i)
        record->receiverNames.push_back("Class " + std::to_string(700 + i));
    vqHWPreviewer* many = show(record);
    ASSERT_NE(many, nullptr);
    panel = cell(many, "Panel_19");
    const float grown = panel->getContentSize().height;
    EXPECT_GT(grown, height * 2) << "three lines or more";
    EXPECT_FLOAT_EQ(grown - panel->FindByName("Label_19_0_0_0")->getPositionY(), captionFromTop);
}

// A document that opens the list gets no title and uses up no number. In {500, 500} the second one
// therefore starts section 1, and in {500, 4, 500} the pictures are section 1 and the last
// document section 2. In {4, 500, 500} the two documents share section 2.
TEST_F(Previewer, DocumentsInARowShareASectionAndAFirstDocumentHasNone) {
    struct Case {
        const char* what;
        std::vector<int> items;
        std::vector<std::string> titles;
    } cases[] = {
        {"a first document", {500, 500}, {"1. Documents"}},
        {"two in a row", {4, 500, 500}, {"1. Pictures", "2. Documents"}},
        {"a document after media", {500, 4, 500}, {"1. Pictures", "2. Documents"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* record = dynamic_cast<vqHomeworkFlipClass*>(vqHomework::create(vqHomework::kFlipClass));
        ASSERT_NE(record, nullptr);
        for (int type : c.items)
            record->addSubItem(vqFlipClassItem::create(type));
        vqHWPreviewer* previewer = show(record);
        ASSERT_NE(previewer, nullptr);
        EXPECT_EQ(sectionTitles(previewer), c.titles);
    }
}

TEST_F(Previewer, SendingFromThePreviewPublishesAsTheBarDoes) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    vqHWPreviewer* previewer = previewFrom(editor);
    ASSERT_NE(previewer, nullptr);
    // The start time is this very second.
    previewer->OnButtonEvent(2001, nullptr, nullptr, reinterpret_cast<void*>(1));
    // Publishing ends on the share page, which belongs to the editor and not to the preview. The
    // request is read only after that.
    ASSERT_TRUE(harness.stepUntil([&] { return editor->IsSharePageShown(); }));
    const auto sent = homework.requestsTo(vqtest::FakeHomeworkService::kPublish);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().formValue("hwstate"), "0");
    harness.steps(2);
    EXPECT_TRUE(isTopScene(editor)) << "the share page shows in the editor";
}

TEST_F(Previewer, ThePreviewsSendStopsAtAStartTimePassedMeanwhile) {
    vqHWEditorScene* editor = open(vqHomework::kNotice);
    ASSERT_NE(editor, nullptr);
    vqHWPreviewer* previewer = previewFrom(editor);
    ASSERT_NE(previewer, nullptr);
    // Two days, 172800 seconds, go by while the preview is open. The start time was current when
    // it opened, so it has to be checked again at the moment of sending.
    Clock() += 2 * 86400;
    previewer->OnButtonEvent(2001, nullptr, nullptr, reinterpret_cast<void*>(1));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_starttime_expire");
    // The steps give a request the chance to go out, so that the empty list below proves
    // something.
    harness.steps(3);
    EXPECT_TRUE(homework.requestsTo(vqtest::FakeHomeworkService::kPublish).empty());
}

}  // namespace
}  // namespace hweditor
