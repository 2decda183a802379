/*
 * Tests the screen for composing a homework: which receivers it offers, how items start from a
 * stored draft, when that draft is written or dropped, and what a send checks, posts and
 * remembers. Each test sets up zones and powers, signs in, and opens the screen with its draft
 * file moved into the harness's folder. Sends go to a fake server, and the screen reports success
 * through a flag owned by the fixture. Zones and powers must be in the session before the screen
 * opens, as the offered ranges are worked out from them.
 */
#include "features/homework_v1/composing/CHomeWorkEdit.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSettings.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/homework_v1/public/CHWCNotice.h"
#include "features/homework_v1/public/CHWCSelect.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kNewPath = "/hw2/new.ashx";

class HWCompose : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", kNewPath, vqtest::jsonReply(R"({"result":0,"hw_id":"n1"})"));
        // The screen gets the flag's address and sets it once a send has succeeded, which is what
        // the tests wait for.
        SetGlobalParam("ForceUpdate", &sent);
    }
    void TearDown() override {
        // The parameter points into this fixture, so it must not outlive it.
        RemoveGlobalParam("ForceUpdate");
        RemoveGlobalParam("usetest");
    }
    // Called by the tests rather than by SetUp, so that a test can add its zones first.
    void signIn(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        draftPath = (harness.home().root() / "hwtmp.json").string();
        runScene();
    }
    // The screen keeps its draft in the test's folder.
    CHomeWorkEdit* open() {
        // Created directly instead of through scene(), so the draft file can be swapped before the
        // scene is pushed. The items are loaded from the draft after that point, so a later swap
        // would miss them.
        CHomeWorkEdit* edit = CHomeWorkEdit::create();
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return nullptr;
        edit->draft = vqHWDraftFile(draftPath);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(edit);
        scene->setUserObject(edit);
        harness.director().pushScene(scene);
        harness.step();
        return edit;
    }
    // A null row counts as not listed, since some rows do not exist in every range.
    bool listed(CHomeWorkEdit* edit, CLCBase* row) { return row && edit->container->GetNodeIndex(row) >= 0; }
    // The casts are unchecked: the editor must be a CHWCNotice or derive from it, as CHWCSelect
    // does.
    static void type(CHWCBase* editor, const char* text) {
        static_cast<CLCEdit*>(static_cast<CHWCNotice*>(editor)->ControlOf(CHWCNotice::kText))->SetText(text);
    }
    std::vector<std::pair<std::string, std::string>> sentForm() {
        EXPECT_TRUE(server.waitForRequests(1));
        auto requests = server.requestsTo(kNewPath);
        // The decltype only names the form's type and does not evaluate requests[0], so an empty
        // list is no problem here. A request that did not arrive gives an empty form and a
        // recorded failure.
        return requests.empty() ? decltype(requests[0].form){} : requests[0].form;
    }

    bool sent = false;
    std::string draftPath;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    vqUploadBatchProvider uploadBatches;
    // Declared after the provider it registers: members are destroyed in reverse order, so the
    // registration ends while the provider still exists.
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
};

TEST_F(HWCompose, TheScreenNeedsItsOpenersFlag) {
    // SetUp has already set the flag, so it has to be taken away for this test.
    RemoveGlobalParam("ForceUpdate");
    EXPECT_EQ(CHomeWorkEdit::scene(), nullptr);
}

TEST_F(HWCompose, TheOfferedRangesFollowTheUsersZonesAndPowers) {
    // With several ranges on offer, the screen starts with the classes before the school and the
    // school before the area. The switch between ranges exists when there is more than one to
    // choose from.
    struct Case {
        const char* who;
        bool classes;
        bool school;
        bool area;
        int range;
        bool rangeSwitch;
    } cases[] = {
        {"class teacher", true, false, false, CHomeWorkEdit::kMyClasses, false},
        {"school manager", false, true, false, CHomeWorkEdit::kMySchool, false},
        {"area manager", false, false, true, CHomeWorkEdit::kMyArea, false},
        {"teacher and manager", true, true, false, CHomeWorkEdit::kMyClasses, true},
        {"school and area", false, true, true, CHomeWorkEdit::kMySchool, true},
    };
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    session.addArea(440100, 2, "Canton");
    for (const Case& c : cases) {
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
        if (c.classes)
            session.addZone(21, 201);
        // Every case has this zone, including the area manager's, who is not offered the school.
        // The zone alone is thus not enough; the school also has to be in the power's scope.
        session.addZone(300, 101);
        session.schoolZoneId = 300;
        session.appPowerScopes.clear();
        if (c.school)
            session.appPowerScopes[1044].schools = {300};
        session.powers.clear();
        if (c.area)
            session.powers[1044].zones = {440100};
        CHomeWorkEdit* edit = open();
        ASSERT_NE(edit, nullptr) << c.who;
        EXPECT_EQ(edit->rangeKind, c.range) << c.who;
        EXPECT_EQ(edit->rangeSwitch != nullptr, c.rangeSwitch) << c.who;
        EXPECT_EQ(listed(edit, edit->classSwitch), c.range == CHomeWorkEdit::kMyClasses) << c.who;
        EXPECT_EQ(listed(edit, edit->optionsList), c.range == CHomeWorkEdit::kMyClasses) << c.who;
        EXPECT_EQ(listed(edit, edit->schoolGrades), c.range == CHomeWorkEdit::kMySchool) << c.who;
        EXPECT_EQ(listed(edit, edit->areaGrades), c.range == CHomeWorkEdit::kMyArea) << c.who;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(HWCompose, ChoosingTheSchoolShowsItsGradesInsteadOfTheClassesAndOptions) {
    session.addZone(21, 201);
    session.addZone(300, 101);
    session.schoolZoneId = 300;
    session.appPowerScopes[1044].schools = {300};
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    CHomeWorkEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->rangeSwitch, nullptr);
    // Item 0 of the switch is the school, although the screen starts on the classes. The choice is
    // passed on by calling the switch's own handler.
    CLCSwitchItemInfo* school = edit->rangeSwitch->GetItem(0);
    edit->rangeSwitch->OnItemChosen(school, school->node);
    EXPECT_EQ(edit->rangeKind, CHomeWorkEdit::kMySchool);
    EXPECT_FALSE(listed(edit, edit->classSwitch));
    EXPECT_FALSE(listed(edit, edit->optionsList));
    EXPECT_TRUE(listed(edit, edit->schoolGrades));
    // The rows above the items keep their places.
    EXPECT_TRUE(listed(edit, edit->timing));
}

TEST_F(HWCompose, TheItemsStartFromTheDraftElseOneEmptyNotice) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    // No draft and an unreadable one both start with a single notice, type 1. A readable draft
    // with an empty array is respected and gives no items. In the last case types 4, 77 and 1
    // become 4 and 1: the unknown one is skipped and the order kept.
    struct Case {
        const char* draft;  // null: none
        std::vector<int> types;
    } cases[] = {
        {nullptr, {1}},
        {"not json", {1}},
        {R"({"item_array":[]})", {}},
        {R"({"item_array":[{"item_type":4,"options_count":5,"item_context":"{}"},{"item_type":77},{"item_type":1,"sub_type":1,"item_context":"{}"}]})",
         {4, 1}},
    };
    for (const Case& c : cases) {
        // The file outlives each screen, so the draft of the case before would be loaded when this
        // one has none.
        vqHWDraftFile(draftPath).Remove();
        if (c.draft) {
            ASSERT_TRUE(vqHWDraftFile(draftPath).WriteIfChanged(c.draft));
        }
        CHomeWorkEdit* edit = open();
        ASSERT_NE(edit, nullptr);
        std::vector<int> types;
        for (CHWCBase* editor : edit->editors)
            types.push_back(editor->GetItemType());
        EXPECT_EQ(types, c.types) << (c.draft ? c.draft : "(none)");
        harness.director().popScene();
        harness.step();
    }
    vqHWDraftFile(draftPath).Remove();
}

TEST_F(HWCompose, TheDraftIsWrittenOnlyWhenItChangedAndNotAfterTheSend) {
    session.addZone(21, 201);
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    vqHWDraftFile(draftPath).Remove();
    CHomeWorkEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    type(edit->editors[0], "Read page 4");
    // Goes slightly past the draft interval, so that the timer has surely fired once.
    harness.advance(CHomeWorkEdit::kDraftSeconds + 0.1f);
    auto stored = vqHWDraftFile(draftPath).Read();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return sent; }));
    // No value means that there is no draft at all, which differs from a stored draft without
    // items.
    EXPECT_EQ(vqHWDraftFile(draftPath).Read(), std::nullopt);
    // An edit after the send is never written back while the success message is up.
    type(edit->editors[0], "Read page 5");
    harness.advance(2 * CHomeWorkEdit::kDraftSeconds);
    EXPECT_EQ(vqHWDraftFile(draftPath).Read(), std::nullopt);
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_hwsendsuccessed");
}

TEST_F(HWCompose, ASendToClassesPostsTheOptionsAndItemsInTheFormsOrder) {
    session.addZone(21, 201);
    session.addZone(22, 201);
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    vqHWDraftFile(draftPath).Remove();
    CHomeWorkEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    // Entry 1 is class 22. Taking it out leaves "[21]" as the receivers and is stored as 0 under
    // the key "22".
    edit->classSwitch->SetItemSelected(1, false);
    type(edit->editors[0], "Read page 4");
    auto* choice = static_cast<CHWCSelect*>(edit->AddNewEditor(4));
    type(choice, "Which?");
    choice->answerSwitch->SetItemSelected(1, true);
    edit->confirmMode = 1;
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    const auto form = sentForm();
    std::vector<std::string> names;
    for (const auto& [name, value] : form)
        names.push_back(name);
    // Comparing whole vectors fixes the order of the fields as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"hw_type", "tag_share", "tag_comment", "sms_notify", "tag_behf",
                                               "check_score_max", "recv_range", "to", "item_array"}));
    // Gives the first field of that name, or an empty string if it was not posted.
    auto value = [&](const char* name) {
        for (const auto& [key, text] : form)
            if (key == name)
                return text;
        return std::string();
    };
    EXPECT_EQ(value("to"), "[21]");
    EXPECT_EQ(value("tag_behf"), "15");
    EXPECT_EQ(value("sms_notify"), "120");
    vqJson items;
    // The field is a bare array, so it is wrapped in an object to be reached through a key.
    ASSERT_TRUE(items.parse(("{\"a\":" + value("item_array") + "}").c_str()));
    ASSERT_EQ(items.getArray("a")->size(), 2u);
    // Entry 1 of the answer switch is posted as "0": the entry's index and the posted answer are
    // not the same number.
    EXPECT_STREQ(items.getArray("a")->at(1)->getObject()->getString("correct_answer", ""), "0");
    // The priority is the item's place counted from 0, so the second item has 1.
    EXPECT_EQ(items.getArray("a")->at(1)->getObject()->getInt("priority", -1), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return sent; }));
    // The choices are remembered for the next homework.
    vqJson* remembered = vqApp::GetUserSettings()->getObject("hwnew", false);
    ASSERT_NE(remembered, nullptr);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(remembered->getInt("22", -1), 0);
    EXPECT_EQ(remembered->getInt("confirm_mode", -1), 1);
}

TEST_F(HWCompose, ChecksStopTheSendWithTheirMessage) {
    session.addZone(21, 201);
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7).inClass(21)));
    vqHWDraftFile(draftPath).Remove();
    CHomeWorkEdit* edit = open();
    ASSERT_NE(edit, nullptr);
    // A new screen holds one blank notice, which counts as an empty homework.
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(dialogs.boxes.back().text, "@error_emptyhw");
    type(edit->editors[0], "Read");
    // The notice now has text but the added item is blank, which gives a different message from a
    // homework that is empty throughout.
    edit->AddNewEditor(3);
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(dialogs.boxes.back().text, "@error_emptyhw_content");
    // The blank item is still there, yet the missing receiver is what is reported: receivers are
    // checked before the items.
    edit->classSwitch->SetItemSelected(0, false);
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(dialogs.boxes.back().text, "@error_noreceiver");
    edit->classSwitch->SetItemSelected(0, true);
    // Every item deleted: refused, and back asks first.
    while (!edit->editors.empty())
        edit->editors.front()->Fire(CHWCBase::kEventDelete, edit->editors.front(), nullptr);
    edit->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(dialogs.boxes.back().text, "@error_emptyhw");
    edit->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_aborthw");
    // Covers all four refused sends above.
    EXPECT_TRUE(server.requestsTo(kNewPath).empty());
}

}  // namespace
