/*
 * Opens the recipient picker as a class's head teacher, tries to save too many pupils, then saves
 * an allowed number and opens the picker again. The picker's one class list is a set of switches
 * whose values are user ids, and what is checked there is compared with the platform's hw2_textsms
 * rows. The zone list has to be read before the picker opens.
 */
#include "features/homework_v1/textsms/CHWTextSmsUserSelect.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text-message recipients of the first-design homework against the demo platform, as the head teacher of
// Primary 3, Class 1 (15 pupils, two of them registered; at most 50 % a class).
class DemoHomeworkV1TextSms : public vqtest::DemoNoticesShell {
protected:
    // Puts the picker over an empty scene, so that something is left to return to when it closes.
    // Gives null when the scene is not made or the class list does not arrive.
    CHWTextSmsUserSelect* openPicker() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        cocos2d::CCScene* scene = CHWTextSmsUserSelect::scene();
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The scene carries its picker as the user object.
        auto* picker = static_cast<CHWTextSmsUserSelect*>(scene->getUserObject());
        return harness.stepUntil([&] { return picker->classLists->count() == 1; }) ? picker : nullptr;
    }
    static CLCSwitchs* classList(CHWTextSmsUserSelect* picker) {
        return static_cast<CLCSwitchs*>(picker->classLists->objectAtIndex(0));
    }
    // The ids come in the order of the list, which the comparisons rely on.
    static std::vector<int> checked(CLCSwitchs* list) {
        std::vector<int> ids;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItem(i)->selected)
                ids.push_back(list->GetItemValue(i));
        return ids;
    }
    std::string registered() {
        return platform.db().selectOne(
            "SELECT group_concat(user_id) FROM (SELECT user_id FROM hw2_textsms WHERE zone_id = 601 ORDER BY user_id)",
            {});
    }

    vqtest::LoginSessionStores stores;
};

TEST_F(DemoHomeworkV1TextSms, AHeadTeacherIsRefusedOverTheShareAndSavesWithinIt) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    CHWTextSmsUserSelect* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    // Of 15 pupils, 7 are 46.7% and 8 are 53.3%, so seven is the most that fits.
    EXPECT_EQ(picker->limitPercent, 50);
    CLCSwitchs* pupils = classList(picker);
    ASSERT_EQ(pupils->GetItemCount(), 15) << "the class's teachers and parents are not listed";
    EXPECT_EQ(checked(pupils), (std::vector<int>{2003, 2004}));

    // Eight of fifteen is more than half: nothing is saved.
    for (int i = 0; i < 8; ++i)
        pupils->SetItemSelected(i, true);
    picker->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    // Gives a save time to reach the platform, so that the unchanged rows mean something.
    harness.steps(3);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(registered(), "2003,2004");

    // Seven are within it.
    pupils->SetItemSelected(2, false);
    // Index 2 is pupil 2003, who was registered before. His absence from the rows below shows that
    // a save replaces the class's rows and does not just add to them.
    picker->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().back() == "@hw_textsms_updateok"; }));
    EXPECT_EQ(registered(), "2001,2002,2004,2005,2006,2007,2008");
    // Kept before the box is answered, because the picker closes with it; afterwards the pointer
    // is only compared.
    cocos2d::CCNode* scene = picker->getParent();
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != scene; }));

    // Opened again, the saved pupils come back checked.
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(checked(classList(picker)), (std::vector<int>{2001, 2002, 2004, 2005, 2006, 2007, 2008}));
}

}  // namespace
