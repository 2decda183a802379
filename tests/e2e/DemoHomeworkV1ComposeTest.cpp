/*
 * Writes a homework in the composer, leaves it, opens the composer again and sends what the draft
 * brought back. One list scene stays underneath throughout, and the test compares against its
 * pointer to know that the composer has closed. The draft has to be saved before the composer is
 * left, so the clock is moved past the saving interval first. After sending, the stored items, the
 * receivers and the removed draft are checked.
 */
#include "features/homework_v1/composing/CHomeWorkEdit.h"
#include "features/homework_v1/public/CHWCNotice.h"
#include "features/homework_v1/public/CHWCSelect.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/vqHomeworkV1Registration.h"

#include "app/public/vqHomeworkOpenedAsApp.h"
#include "app/shell/vqAppList.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A teacher of Primary 3, Class 1 composes and sends a first-design homework against the demo platform.
class DemoHomeworkV1Compose : public vqtest::DemoNoticesShell {
protected:
    // The flag is global and would otherwise carry over into the next test.
    void TearDown() override { g_hwOpenedAsApp = false; }
    // The count stays text, as it is just compared with the one taken before sending.
    std::string sentCount() {
        return platform.db().selectOne("SELECT COUNT(*) FROM hw2_homework WHERE publisher = 1001", {});
    }

    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
    vqHomeworkV1Registration registration;
    vqtest::LoginSessionStores stores;
};

TEST_F(DemoHomeworkV1Compose, ATeacherWritesAHomeworkClosesItAndSendsItFromTheDraft) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    ASSERT_NE(openApp(CHomeWorkListScene::kAppId), nullptr);
    auto* list = running<CHomeWorkListScene>();
    ASSERT_NE(list, nullptr);
    const std::string before = sentCount();

    // The list's send button opens the composer with one empty notice.
    list->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkEdit>() != nullptr; }));
    CHomeWorkEdit* edit = running<CHomeWorkEdit>();
    ASSERT_EQ(edit->editors.size(), 1u);
    ASSERT_NE(edit->classSwitch, nullptr);
    // The teacher has one class here, so the class switch has one item.
    EXPECT_EQ(edit->classSwitch->GetItemCount(), 1);
    auto* notice = static_cast<CHWCNotice*>(edit->editors[0]);
    static_cast<CLCEdit*>(notice->ControlOf(CHWCNotice::kText))->SetText("Read pages 4 and 5.");
    // The 4 passed here is the item type, which comes back as item_type in the stored homework.
    auto* choice = static_cast<CHWCSelect*>(edit->AddNewEditor(4));
    ASSERT_NE(choice, nullptr);
    static_cast<CLCEdit*>(choice->ControlOf(CHWCNotice::kText))->SetText("Which page has the cow?");
    // Selects the answer at index 2, which the sent homework stores as correct_answer "1".
    choice->answerSwitch->SetItemSelected(2, true);
    edit->titleEdit->SetText("Reading");

    // Closed before sending, after the draft saver ran.
    harness.advance(CHomeWorkEdit::kDraftSeconds + 0.1f);
    edit->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_aborthw");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkListScene>() == list; }));

    // Opened again, the items come back from the draft and are sent.
    list->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkEdit>() != nullptr; }));
    // The first composer has been closed, so edit and choice must be fetched again from the new
    // one.
    edit = running<CHomeWorkEdit>();
    // Both items are back in their old order: the notice first, the choice second.
    ASSERT_EQ(edit->editors.size(), 2u);
    choice = dynamic_cast<CHWCSelect*>(edit->editors[1]);
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->answerSwitch->GetItem(2)->selected);
    // The title is entered again before sending; the queries below find the homework by it.
    edit->titleEdit->SetText("Reading");
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // The emptiness check comes first because back() on an empty vector is undefined. Comparing
    // the text keeps an earlier box from ending the wait.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_hwsendsuccessed"; }))
        << (dialogs.boxes.empty() ? "no box" : dialogs.boxes.back().text + "/" + dialogs.boxes.back().title);
    EXPECT_NE(sentCount(), before);
    // Newest first, so the homework just sent is the one read even if an older one has the same
    // name.
    const std::string items = platform.db().selectOne(
        "SELECT items FROM hw2_homework WHERE publisher = 1001 AND name = 'Reading' ORDER BY in_time DESC", {});
    vqJson stored;
    ASSERT_TRUE(stored.parse(("{\"a\":" + items + "}").c_str())) << items;
    ASSERT_EQ(stored.getArray("a")->size(), 2u);
    // Index 1 is the choice, the second editor; key points into stored, which must outlive it.
    vqJson* key = stored.getArray("a")->at(1)->getObject();
    EXPECT_EQ(key->getInt("item_type", 0), 4);
    EXPECT_STREQ(key->getString("correct_answer", ""), "1");
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM hw2_receivers r JOIN hw2_homework h ON h.id = r.hw_id"
                                      " WHERE h.publisher = 1001 AND h.name = 'Reading'",
                                      {}),
              "15");
    EXPECT_TRUE(list->forceUpdate);
    // The draft is gone once the homework is sent, or the next composer would open with items
    // already sent.
    EXPECT_EQ(vqHWDraftFile(vqHWDraftFile::UserDraftPath()).Read(), std::nullopt);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return running<CHomeWorkListScene>() == list; }));
}

}  // namespace
