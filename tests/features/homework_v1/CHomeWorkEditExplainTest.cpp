/*
 * Tests the editor for a homework item's explanation: what it needs to open, which parts it posts,
 * and what a success or a refusal does to the item. The editor takes the homework and the item
 * from global parameters while its scene is created. Sending posts a JSON list of the chosen
 * kinds; on success the item's text and the "refresh-item" parameter change before the message is
 * closed. The server's answer comes from a fixture field that a test may set at any point before
 * it sends.
 */
#include "features/homework_v1/teacher/CHomeWorkEditExplain.h"

#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "tests/features/homework_v1/HWTeacherFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hwtest;

class HWExplainEditor : public HWTeacherView {
protected:
    void SetUp() override {
        HWTeacherView::SetUp();
        // The lambda reads the reply field when a request arrives, not when it is registered, so a
        // test can change the answer after SetUp.
        server.on("POST", "/hw2/update_item_explain.ashx", [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(reply);
        });
        record = Record(kOneItem, 8);
        // The item is borrowed from the record's list, so it is usable as long as the record keeps
        // it.
        item = static_cast<CHWItemInfo*>(record->items->objectAtIndex(0));
        item->explain = R"({"list":[{"type":10,"text":"Old"}]})";
    }
    void TearDown() override {
        // A successful post sets this global, and it would otherwise still be there for the next
        // test.
        RemoveGlobalParam("refresh-item");
        HWTeacherView::TearDown();
    }
    // The parameters are removed as soon as scene() returns, so the editor must have taken them by
    // then. Null is returned if no scene was made.
    CHomeWorkEditExplain* openEditor() {
        SetGlobalParam("HomeWorkInfo", record);
        SetGlobalParam("ItemInfo", item);
        cocos2d::CCScene* scene = CHomeWorkEditExplain::scene();
        RemoveGlobalParam("ItemInfo");
        RemoveGlobalParam("HomeWorkInfo");
        if (scene == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(3);
        return runningAs<CHomeWorkEditExplain>();
    }
    // The handler gets no item and has to look at the switch itself, so the selection must be set
    // before the event is passed on.
    void choose(CHomeWorkEditExplain* editor, int kind, bool chosen) {
        editor->kindSwitch->SetItemSelected(kind, chosen);
        editor->OnKindChanged(CLCSwitchs::kEventChanged, nullptr, nullptr, nullptr);
    }
    void send(CHomeWorkEditExplain* editor) { editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED); }
    // The message box is a direct child of the running scene. Null means none is showing.
    CTouchClearMsg* message() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (cocos2d::CCObject* child : *scene->getChildren())
            if (auto* box = dynamic_cast<CTouchClearMsg*>(child))
                return box;
        return nullptr;
    }
    // The kinds ("type") of the posted explanation's list, in order.
    std::vector<int> postedKinds(size_t index) {
        vqJson posted;
        EXPECT_TRUE(posted.parse(server.requestsTo("/hw2/update_item_explain.ashx").at(index).formValue("explain").c_str()));
        std::vector<int> kinds;
        if (std::vector<vqJsonNode*>* list = posted.getArray("list"))
            for (vqJsonNode* node : *list)
                kinds.push_back(node->getObject()->getInt("type", 0));
        return kinds;
    }

    CSHWInfo* record = nullptr;
    CHWItemInfo* item = nullptr;
    std::string reply = R"({"result":0})";
};

TEST_F(HWExplainEditor, NeedsTheHomeworkAndTheItem) {
    SetGlobalParam("HomeWorkInfo", record);
    EXPECT_EQ(CHomeWorkEditExplain::scene(), nullptr);
    // Removed before the item is set, so each parameter is tried alone.
    RemoveGlobalParam("HomeWorkInfo");
    SetGlobalParam("ItemInfo", item);
    EXPECT_EQ(CHomeWorkEditExplain::scene(), nullptr);
    RemoveGlobalParam("ItemInfo");
}

TEST_F(HWExplainEditor, OnlyThePreselectedVoiceWithoutARecordingIsEmpty) {
    CHomeWorkEditExplain* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->voice->getParent(), nullptr);
    EXPECT_EQ(editor->textEdit->getParent(), nullptr);
    send(editor);
    ASSERT_NE(message(), nullptr);
    EXPECT_STREQ(message()->GetText(), "Empty");
    // Gives a request that was started by mistake time to reach the server before the count is
    // checked.
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/hw2/update_item_explain.ashx").empty());
}

TEST_F(HWExplainEditor, AnUnchosenKindIsLeftOutAndASuccessReachesTheItemBeforeTheMessageCloses) {
    CHomeWorkEditExplain* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    choose(editor, 0, true);
    editor->textEdit->SetContent("Because");
    editor->voice->voicePath = "http://127.0.0.1/v.amr";
    // Kind 0 is the text and kind 2 the voice. The voice already has a path here, so it is left
    // out because it is unchosen and not because it is empty.
    choose(editor, 2, false);
    EXPECT_EQ(editor->voice->getParent(), nullptr);
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return message() != nullptr; }));
    const auto posted = server.requestsTo("/hw2/update_item_explain.ashx");
    ASSERT_EQ(posted.size(), 1u);
    // The %26 is an ampersand inside the homework id; unescaped, it would begin a new query
    // parameter.
    EXPECT_EQ(posted[0].query, "hw_id=H+1%26x&item_id=11");
    EXPECT_EQ(postedKinds(0), std::vector<int>{CLCEdit::kTypeCode});
    // The server has it: the item and the views below know before the message is closed (or escaped).
    EXPECT_STREQ(message()->GetText(), "Saved");
    EXPECT_EQ(item->explain, posted[0].formValue("explain"));
    EXPECT_EQ(GetGlobalParam("refresh-item"), item);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
    editor->OnSuccessClosed(1, nullptr, nullptr, nullptr);
    harness.steps(3);
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), shown);
}

TEST_F(HWExplainEditor, ARefusedPostKeepsTheOldExplanationAndTheScreen) {
    reply = R"({"result":5,"msg":"Not yours."})";
    CHomeWorkEditExplain* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    choose(editor, 0, true);
    editor->textEdit->SetContent("Because");
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(item->explain, R"({"list":[{"type":10,"text":"Old"}]})");
    EXPECT_EQ(GetGlobalParam("refresh-item"), nullptr);
    EXPECT_EQ(runningAs<CHomeWorkEditExplain>(), editor);
    // A failed upload sends nothing.
    editor->OnUploadEvent(2, nullptr);
    harness.steps(3);
    // The one request is the refused post from above; the upload event has added none.
    EXPECT_EQ(server.requestsTo("/hw2/update_item_explain.ashx").size(), 1u);
}

}  // namespace
