/*
 * Runs the two keypad set-up screens against the fixture's receiver and checks what they show,
 * what they send to the receiver and what they store. A test opens the receiver and sets the
 * controller's current class before it creates a screen, since both screens work on that shared
 * controller. It then taps bars and cells, answers the recorded dialogs and steps frames until the
 * commands or store requests arrive. The same mapping decides the lists on the screen and the JSON
 * that is written, so tests often compare both.
 */
#include "features/classroom/classtest/CClassTestHome2.h"
#include "features/classroom/classtest/CClassTestSetup.h"
#include "features/classroom/classtest/CClassTestSetupClass.h"
#include "features/classroom/classtest/CMyPopEdit.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCFlatButton.h"

#include "tests/features/classroom/BarTaps.h"
#include "tests/features/classroom/KeypadFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using vqtest::DialogAnswer;
using vqtest::kClass;

// Requests to this address are what the tests count as store writes; the key travels in the query
// and the value in the form body.
constexpr const char* kStorePath = "/ssp/kv/pset.ashx";

// The keypad set-up screens over the fixture's controller; the classes the teacher teaches are `taught`.
class ClassTestSetupTest : public vqtest::KeypadFixture {
protected:
    ClassTestSetupTest() {
        // The list is built anew at each call, so a test can extend `taught` while a screen is
        // open. Each id in it must have been added as a zone by then, because at() throws for an
        // unknown one.
        setup.taughtZones = [this] {
            std::vector<CGroupInfo*> list;
            for (int id : taught)
                list.push_back(zones.at(id));
            return list;
        };
        setup.toolClassId = [] { return kClass; };
        api.on("POST", kStorePath, vqtest::jsonReply(R"({"result":0})"));
        // A base scene under the screens lets a test pop a screen and still have a scene to run;
        // in cocos2d, popping the last scene ends the director.
        CCDirector::sharedDirector()->pushScene(CCScene::create());
        harness.step();
    }
    ~ClassTestSetupTest() override {
        CCDirector::sharedDirector()->popToRootScene();
        // The director switches scenes on the next frame, so the pop needs a step to take effect
        // while the fixture's services still exist.
        harness.step();
        // Global parameters outlive the fixture, so a flag left by one test would change how the
        // next one's screens leave.
        RemoveGlobalParam("disable_back_event");
    }
    // The receiver open with the fixture class (members 101-103) bound: 102 holds "2".
    void OpenWithClass(bool manualIds) {
        // True is the receiver whose keypads have ids of their own, false the one that works with
        // numbers. It is set, like the class and its stored ids, before the receiver opens.
        receiver->manualIds = manualIds;
        AddClass(kClass, {{101, 1}, {102, 1}, {103, 1}});
        KeypadIds(R"({"data":["UKEYPADID102","2"]})");
        OpenReady();
    }
    template <class Screen>
    Screen* Push(Screen* screen) {
        // A refused create passes through as null, so the calling test can assert on it.
        if (!screen)
            return nullptr;
        CCDirector::sharedDirector()->pushScene(HoldInScene(screen));
        harness.step();
        return screen;
    }
    template <class Screen>
    static Screen* Running() {
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        // The scene's user data is an untyped pointer, and dynamic_cast cannot start from one. It
        // is first taken back to CCObject; a scene without user data, or with another kind of
        // screen, then gives null.
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    static std::vector<int> Values(CLCMultiNodeButton* bar) {
        std::vector<int> values;
        for (int i = 0; i < bar->GetItemCount(); ++i)
            values.push_back(bar->GetItemValue(i));
        return values;
    }
    // "caption: user ids" of each student list on the class screen.
    static std::vector<std::string> Shown(CClassTestSetupClass* screen) {
        std::vector<std::string> lists;
        for (const CClassTestSetupClass::StudentList& list : screen->Lists()) {
            std::string text = list.caption + ":";
            for (int value : Values(list.cells))
                text += " " + std::to_string(value);
            lists.push_back(text);
        }
        return lists;
    }
    // key=value of each store write since `from`.
    std::vector<std::string> Writes(size_t from) {
        std::vector<std::string> writes;
        const auto requests = api.requestsTo(kStorePath);
        // Callers can pass a count taken earlier to see only later writes; with none since then
        // the result is empty.
        for (size_t i = from; i < requests.size(); ++i)
            writes.push_back(requests[i].queryValue("key") + "=" + requests[i].formValue("value"));
        return writes;
    }
    bool WaitForWrites(size_t count) {
        // The request count alone is not enough, as a request is counted before the screen has
        // dealt with its reply. Waiting for the waiting box to go as well lets the caller check
        // the finished state.
        return harness.stepUntil(
            [&] { return api.requestsTo(kStorePath).size() >= count && !dialogs.waitingShown; });
    }
    std::vector<std::string> ReceiverCommands() {
        // The command list is shared under the receiver's lock, so callers get a copy that they
        // can search without holding it.
        std::lock_guard<std::mutex> hold(receiver->lock);
        return receiver->commands;
    }
    // Hands the message straight to the screen without going through the receiver, so the answer
    // to a command comes exactly when the test wants it.
    static bool Press(CClassTestSetupClass* screen, int code, const char* keypad = "",
                      const char* data = "") {
        CCTControllerMsg message;
        message.m_nMsgCode = code;
        message.m_nType = 2;
        message.m_strKeypadId = keypad;
        message.m_strData = data;
        return screen->OnKeypadMessage(CEventBridge::kControllerMsg, &message, nullptr, nullptr);
    }
    static void PressBoxButton(CPopNode* box, int id) {
        const auto& buttons = box->GetButtons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->id == id) {
                // The event carries the button's position in the list, packed into a pointer, and
                // not its id, so the id has to be looked up first.
                box->OnButtonEvent(CLCFlatButton::kEventCellTapped, nullptr, reinterpret_cast<void*>(i),
                                   nullptr);
                return;
            }
        }
        ADD_FAILURE() << "no button " << id;
    }

    vqtest::ScopedSourceResources resources;
    vqtest::RecordingDialogs dialogs;
    // Each recorder is declared before the slot that is given it, so the slot is destroyed first
    // and the recorder is still alive at that moment.
    vqtest::ScopedService<vqDialogServices> dialogsSlot{dialogs};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesSlot{names};
    CClassTestPlaces setup;
    std::vector<int> taught{kClass};
};

TEST_F(ClassTestSetupTest, NeitherScreenOpensWithoutARunningReceiver) {
    EXPECT_EQ(CClassTestSetup::create(setup), nullptr);
    EXPECT_EQ(CClassTestSetupClass::create(setup), nullptr);
    // A refused create must not leave the setting flag behind.
    EXPECT_EQ(GetGlobalParam("class_tools_setting"), nullptr);
}

TEST_F(ClassTestSetupTest, TheReceiverScreenListsItsClassesAndGivesTheReceiverBackWhenItGoes) {
    OpenWithClass(true);
    AddClass(700, {{7001, 1}});
    CCTClassMapping foreign(700);
    foreign.Add({7001, "F1"});
    // Class 700 is on the receiver but not in `taught`, which is what makes its row another
    // teacher's class.
    Controller()->PutClassMapping(foreign);
    CClassTestSetup* screen = Push(CClassTestSetup::create(setup));
    ASSERT_TRUE(screen);
    EXPECT_NE(GetGlobalParam("class_tools_setting"), nullptr);
    std::vector<int> rows;
    for (CLCMultiNodeButton* row : screen->ClassRows())
        rows.push_back(row->GetItemValue(0));
    EXPECT_EQ(rows, (std::vector<int>{kClass, 700}));
    // Another teacher's class can only be taken off the receiver.
    ASSERT_TRUE(TapBarItem(screen, screen->ClassRows()[1], &CClassTestSetup::OnClassRowTap, 700));
    ASSERT_EQ(dialogs.boxTexts().back(), "@ctr_notselfclass");
    dialogs.press(DialogAnswer::Ok);
    ASSERT_TRUE(WaitForWrites(1));
    // The class list is written as a whole, so removing 700 means writing the list with only 500
    // left. No keypad id is cleared for student 7001: this is the only write.
    EXPECT_EQ(Writes(0),
              std::vector<std::string>{
                  R"(ClassTool_ClassDevicefk7={"list":[{"classid":500,"list":[{"u":102,"os":"2"}]}]})"});
    ASSERT_TRUE(harness.stepUntil([&] { return screen->ClassRows().size() == 1; }));
    // Going, the screen restores the white list, stops collecting and hands back the tools' class.
    Controller()->SetCurrentClass(700);
    CCDirector::sharedDirector()->popScene();
    harness.step();
    // The command is looked for anywhere in the list, so others sent around it do not matter.
    ASSERT_TRUE(harness.stepUntil([&] {
        const auto commands = ReceiverCommands();
        return std::find(commands.begin(), commands.end(),
                         R"({"cmd":"set-white-list","params":{"enable":true}})") != commands.end();
    }));
    EXPECT_EQ(Controller()->GetCurrentClass(), kClass);
    EXPECT_EQ(GetGlobalParam("class_tools_setting"), nullptr);
}

TEST_F(ClassTestSetupTest, LeavingKeepsTheSettingFlagOnlyWhileBackIsDisabled) {
    OpenWithClass(true);
    // The enabled case has to come first, because the parameter set in the second pass stays until
    // the fixture is destroyed.
    for (bool disabled : {false, true}) {
        if (disabled)
            SetGlobalParam("disable_back_event", GlobalParamInt(1));
        CClassTestSetup* screen = Push(CClassTestSetup::create(setup));
        ASSERT_TRUE(screen);
        // A top-bar code other than 2 leaves the screen where it is.
        screen->OnBack(1);
        harness.step();
        EXPECT_EQ(Running<CClassTestSetup>(), screen);
        // With back enabled, even this ignored code clears the flag while the screen stays; with
        // back disabled the flag survives. Creating the screen in the second pass sets it again.
        EXPECT_EQ(GetGlobalParam("class_tools_setting") != nullptr, disabled);
        CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(ClassTestSetupTest, AddingAClassOffersOnlyTaughtClassesWithoutKeypads) {
    OpenWithClass(true);
    CClassTestSetup* screen = Push(CClassTestSetup::create(setup));
    ASSERT_TRUE(screen);
    // The only taught class already has keypads, so there is nothing to offer and a message takes
    // the place of the pick list.
    ASSERT_TRUE(TapBarItem(screen, screen->GetBar(), &CClassTestSetup::OnBarTap, CClassTestSetup::kAdd));
    EXPECT_EQ(dialogs.boxTexts().back(), "@ctr_noclass");
    EXPECT_EQ(screen->GetPickList(), nullptr);

    AddClass(501, {{5011, 1}});
    // Changed while the screen is open: the choices are gathered at the tap. 500 is still taught
    // but already bound, which leaves 501 as the single choice.
    taught = {kClass, 501};
    ASSERT_TRUE(TapBarItem(screen, screen->GetBar(), &CClassTestSetup::OnBarTap, CClassTestSetup::kAdd));
    CLCSwitchs* choices = screen->GetPickList();
    ASSERT_TRUE(choices);
    ASSERT_EQ(choices->GetItemCount(), 1);
    EXPECT_EQ(choices->GetItemValue(0), 501);
    // Confirming with nothing selected only shows a message; the list stays, so the selection
    // below can still be made.
    ASSERT_TRUE(
        TapBarItem(screen, screen->GetPickButton(), &CClassTestSetup::OnPickTap, CClassTestSetup::kPickOk));
    EXPECT_EQ(dialogs.boxTexts().back(), "@ctr_selectclass");
    choices->SetItemSelected(0, true);
    ASSERT_TRUE(
        TapBarItem(screen, screen->GetPickButton(), &CClassTestSetup::OnPickTap, CClassTestSetup::kPickOk));
    harness.step();
    CClassTestSetupClass* classScreen = Running<CClassTestSetupClass>();
    ASSERT_TRUE(classScreen);
    EXPECT_TRUE(classScreen->IsNewClass());
    EXPECT_EQ(Controller()->GetCurrentClass(), 501);
    // A class without a mapping has one list with an empty caption; the bound and unbound captions
    // appear once it has one.
    EXPECT_EQ(Shown(classScreen), std::vector<std::string>{": 5011"});
}

TEST_F(ClassTestSetupTest, AClassWhoseMembersAreNotCachedShowsOnceTheyArrive) {
    OpenWithClass(true);
    // The last argument leaves the members out of the cache, so the screen has to open with no
    // lists and fill them when the reply comes.
    AddClass(501, {{5011, 1}, {5012, 2}}, false);
    Controller()->SetCurrentClass(501);
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->Lists().empty());
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->Lists().empty(); }));
    EXPECT_EQ(Shown(screen), std::vector<std::string>{": 5011 5012"});
}

TEST_F(ClassTestSetupTest, AMembersReadUnderWayFillsTheListWhenItEnds) {
    OpenWithClass(true);
    CGroupInfo* zone = AddClass(501, {}, false);
    vqtest::CannedReply held = vqtest::jsonReply(
        R"({"result":0,"zm":[{"user_id":5011,"uname":"S","edu_role":1},{"user_id":5012,"uname":"S","edu_role":2}]})");
    // Holding the reply keeps the read unfinished while the screen is created. The zone was added
    // without members, so the students shown later can only come from this reply.
    held.holdUntilReleased = true;
    api.on("GET", "/rest/zone/501/all", held);
    ASSERT_TRUE(zone->ReadMembers(nullptr, nullptr, 0, 0, false, false));
    Controller()->SetCurrentClass(501);
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->Lists().empty());
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->Lists().empty(); }));
    // Both members are listed although their edu_role values differ.
    EXPECT_EQ(Shown(screen), std::vector<std::string>{": 5011 5012"});
}

// Own keypad ids: a student's "A" press fills the box; binding stores the students and the receiver.
TEST_F(ClassTestSetupTest, ANewClassTakesTheKeypadsItsStudentsPress) {
    OpenWithClass(true);
    AddClass(501, {{5011, 1}, {5012, 1}});
    Controller()->SetCurrentClass(501);
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->IsNewClass());
    // Nothing has been typed yet, so binding is refused with a message and must not leave an empty
    // mapping in the controller.
    ASSERT_TRUE(TapBarItem(screen, screen->GetBar(), &CClassTestSetupClass::OnBarTap,
                           CClassTestSetupClass::kBindAll));
    EXPECT_EQ(dialogs.boxTexts().back(), GetMsgString("@ctr_no_keypad_set"));
    EXPECT_FALSE(Controller()->FindClassMapping(501));

    ASSERT_TRUE(TapBarItem(screen, screen->Lists()[0].cells, &CClassTestSetupClass::OnCellTap, 5012));
    CMyPopEdit* box = screen->GetKeypadBox();
    ASSERT_TRUE(box && box->edit);
    // Opening the box switches the receiver to the question type used for pressing and turns the
    // white list off, in that order. Earlier commands may come before these, so only the last two
    // are compared.
    ASSERT_TRUE(harness.stepUntil([&] { return ReceiverCommands().size() >= 2; }));
    const auto commands = ReceiverCommands();
    EXPECT_EQ(std::vector<std::string>(commands.end() - 2, commands.end()),
              (std::vector<std::string>{R"({"cmd":"set-question-type","params":{"qtype":4}})",
                                        R"({"cmd":"set-white-list","params":{"qtype":4,"enable":false}})"}));
    // The screen takes the "B" press, as the true result shows, but does not use it; only "A" puts
    // the keypad id into the box.
    EXPECT_TRUE(Press(screen, 2011, "K7", "B"));
    EXPECT_STREQ(box->edit->GetText(), "");
    EXPECT_TRUE(Press(screen, 2011, "K7", "A"));
    EXPECT_STREQ(box->edit->GetText(), "K7");
    PressBoxButton(box, CPopNode::kButtonOk);
    harness.step();
    EXPECT_EQ(screen->Roster().Find(5012)->keypadId, "K7");
    // Confirming the box changes the roster alone. Nothing is stored until the whole class is
    // bound.
    EXPECT_TRUE(Writes(0).empty());

    ASSERT_TRUE(TapBarItem(screen, screen->GetBar(), &CClassTestSetupClass::OnBarTap,
                           CClassTestSetupClass::kBindAll));
    ASSERT_TRUE(WaitForWrites(2));
    const std::vector<std::string> writes = Writes(0);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], "UKEYPADID5012=K7");
    EXPECT_EQ(writes[1].rfind("ClassTool_ClassDevicefk7=", 0), 0u);
    // The written list also holds the other classes on the receiver, such as 500, so the test
    // looks for the new entry instead of comparing the whole value.
    EXPECT_NE(writes[1].find(R"({"classid":501,"list":[{"u":5012,"os":"K7"}]})"), std::string::npos);
    EXPECT_EQ(dialogs.toastTexts().back(), "@ctr_saved");
    EXPECT_EQ(Shown(screen), (std::vector<std::string>{"@ctr_s_binded: 5012", "@ctr_s_unbinded: 5011"}));
}

// Numbered keypads: the receiver programs the proposed number into the keypad; only its success binds.
TEST_F(ClassTestSetupTest, ANumberedKeypadIsBoundOnlyWhenProgrammingSucceeds) {
    OpenWithClass(false);
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    EXPECT_EQ(Shown(screen), (std::vector<std::string>{"@ctr_s_binded: 102", "@ctr_s_unbinded: 101 103"}));
    struct Case {
        // The two failing answers come before the successful one, because success moves 103 out of
        // the unbound list that each pass taps. 2012 brings no toast to check, while 2014 and 2013
        // each have their own.
        int answer;
        const char* toast;
        bool bound;
    } cases[] = {
        {2012, nullptr, false}, {2014, "@ctr_setusertimeout", false}, {2013, "@ctr_setusersuccess", true}};
    for (const Case& c : cases) {
        ASSERT_TRUE(TapBarItem(screen, screen->Lists()[1].cells, &CClassTestSetupClass::OnCellTap, 103));
        ASSERT_TRUE(dialogs.boxes.back().flags & kMsgBoxContinue);
        dialogs.press(DialogAnswer::Continue);
        EXPECT_TRUE(dialogs.waitingShown);
        ASSERT_TRUE(harness.stepUntil([&] {
            const auto commands = ReceiverCommands();
            // 102 holds 2, so 101 is proposed 1 and 103 is proposed 3, which is the number sent to
            // the keypad.
            return !commands.empty() &&
                   commands.back() == R"({"cmd":"set-keyboard-id","params":{"user_id":103,"keypad_id":"3"}})";
        }));
        const size_t before = api.requestsTo(kStorePath).size();
        EXPECT_TRUE(Press(screen, c.answer));
        if (c.bound) {
            // Binding writes twice: the student's keypad id and the receiver's class list.
            ASSERT_TRUE(WaitForWrites(before + 2));
        }
        EXPECT_FALSE(dialogs.waitingShown) << c.answer;
        if (c.toast) {
            EXPECT_EQ(dialogs.toastTexts().back(), c.toast) << c.answer;
        }
        // FindUser gives 0 for a number nobody holds, so a failed attempt must leave "3" free.
        EXPECT_EQ(Controller()->FindClassMapping(kClass)->FindUser("3"), c.bound ? 103 : 0) << c.answer;
        {
            // The next pass waits for the same command text; without clearing, it would find the
            // one from this pass and go on too early.
            std::lock_guard<std::mutex> hold(receiver->lock);
            receiver->commands.clear();
        }
    }
    // The first write of the whole test belongs to 103, so the two failed attempts stored nothing.
    EXPECT_EQ(Writes(0).front(), "UKEYPADID103=3");
    EXPECT_EQ(Shown(screen), (std::vector<std::string>{"@ctr_s_binded: 102 103", "@ctr_s_unbinded: 101"}));
}


// Cancelling the numbered keypad's box programs nothing and waits for nothing.
TEST_F(ClassTestSetupTest, CancellingANumberedKeypadProgramsNothing) {
    OpenWithClass(false);
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(TapBarItem(screen, screen->Lists()[1].cells, &CClassTestSetupClass::OnCellTap, 103));
    ASSERT_TRUE(dialogs.boxes.back().flags & kMsgBoxCancel);
    dialogs.press(DialogAnswer::Cancel);
    EXPECT_FALSE(dialogs.waitingShown);
    // A few frames give a wrongly sent command time to reach the receiver before the list is
    // searched.
    harness.steps(3);
    for (const std::string& command : ReceiverCommands())
        EXPECT_EQ(command.find("set-keyboard-id"), std::string::npos) << command;
    EXPECT_EQ(Controller()->FindClassMapping(kClass)->FindUser("3"), 0);
}
TEST_F(ClassTestSetupTest, UnbindingAClassClearsItsStudentsKeypads) {
    OpenWithClass(false);
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(
        TapBarItem(screen, screen->GetBar(), &CClassTestSetupClass::OnBarTap, CClassTestSetupClass::kUnbind));
    dialogs.press(DialogAnswer::Continue);
    ASSERT_TRUE(WaitForWrites(2));
    // The student's stored id is overwritten with an empty value, and the receiver's list is
    // written without the class. Only 102 had a keypad, so only 102 is cleared.
    EXPECT_EQ(Writes(0),
              (std::vector<std::string>{"UKEYPADID102=", R"(ClassTool_ClassDevicefk7={"list":[]})"}));
    EXPECT_TRUE(screen->IsNewClass());
    EXPECT_EQ(Shown(screen), std::vector<std::string>{": 101 102 103"});
}

TEST_F(ClassTestSetupTest, TheExportOffersTheClassListUnderTheClassName) {
    OpenWithClass(false);
    // The slash would split the file name into a folder and a file, so the export is expected to
    // turn it into an underscore.
    zones.at(kClass)->m_strZoneName = "3/2 Maths";
    names.NameArrived(101, false, "Ann");
    names.NameArrived(102, false, "Bo");
    names.NameArrived(103, false, "Cy");
    platform.savePath = "/tmp/out.txt";
    CClassTestSetupClass* screen = Push(CClassTestSetupClass::create(setup));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(
        TapBarItem(screen, screen->GetBar(), &CClassTestSetupClass::OnBarTap, CClassTestSetupClass::kExport));
    ASSERT_EQ(platform.saveNames.size(), 1u);
    EXPECT_EQ(platform.saveNames[0], "3_2 Maths_map.txt");
    // Bo comes first as the only bound student. Ann and Cy follow with the numbers proposed to
    // them, 1 and 3, although neither is stored.
    EXPECT_EQ(platform.savedDocuments[0], "Bo  2\r\nAnn  1\r\nCy  3\r\n");
}

TEST_F(ClassTestSetupTest, ThePagesSettingEventOpensTheReceiverScreenOnTheNextFrame) {
    OpenWithClass(true);
    setup.hasPage = [](int64_t) { return true; };
    setup.answerPage = [](int64_t, const char*, vqJson&) {};
    auto* home = new CClassTestHome2(setup);
    vqJson data;
    ASSERT_TRUE(data.parse(R"({"event":"setting-enter"})"));
    home->OnEventFromJS(7, CClassTestHome2::kToNative, &data, "cb");
    // The event must not open the screen from within its own call; it appears only once frames are
    // stepped.
    EXPECT_EQ(Running<CClassTestSetup>(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Running<CClassTestSetup>() != nullptr; }));
    home->release();
}

}  // namespace
