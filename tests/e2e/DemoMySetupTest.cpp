// The parent program's "me" tab against the demo platform: the settings home of the signed-in parent, its
// system page, and the version row that reads the newest version from the platform's key-value store.
#include "app/shell/AppDelegate.h"
#include "base/vqEdition.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "app/public/vqAppFolders.h"
#include "features/login/vqLoginFeature.h"
#include "features/mysetup/account/vqMySetupAccountScene.h"
#include "features/mysetup/assets/RechargeGoldCoinScene.h"
#include "features/mysetup/assets/vqMySetupExperienceScene.h"
#include "features/mysetup/assets/vqMySetupGoldCoinScene.h"
#include "features/mysetup/children/vqBindChildScene.h"
#include "features/mysetup/children/vqMySetupChildScene.h"
#include "features/mysetup/devices/vqMultiEquipmentScene.h"
#include "features/mysetup/phone/vqMdfPhoneScene.h"
#include "features/mysetup/security/vqMySetupLogoff.h"
#include "features/mysetup/storage/vqMySetupClearScene.h"
#include "features/mysetup/system/vqMySetupSystemScene.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "testing/DemoPlatformUser.h"
#include "app/zones/vqSessionDataStores.h"
#include "testing/LoginSessionStores.h"
#include "testing/SignedInScreenFixture.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqMySetupServices.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Runs the real application delegate in the parent edition with a hand-driven clock. Tests reach
// controls either by firing their clicked event, which needs no position, or by tap, which goes
// through the pointer and moves the clock.
class DemoMySetup : public vqtest::DemoPlatformShell {
protected:
    DemoMySetup() : DemoPlatformShell("vqdata") {
        // The resource folder is taken from VQ_SOURCE_DIR, or from the working directory when that
        // is not set, so layouts are found wherever the test is started.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        // The lambda captures nothing and reads a static member, so the clock does not depend on
        // the address of a fixture.
        SetUiSteadyMsSource([] { return steadyMs; });
    }
    // The application is destroyed here, in the body, while the edition and the registration are
    // still alive; left to the base class it would go after them. The clock source is taken back
    // last, when no screen is left to ask for the time.
    ~DemoMySetup() override {
        app.reset();
        SetUiSteadyMsSource(nullptr);
    }
    // Starts the application after the constructors have run, so the edition and the settings
    // registration are in place when it comes up.
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        startApp(std::make_unique<AppDelegate>());
    }
    cocos2d::CCNode* named(const char* name) {
        return vqtest::FindNamed(harness.director().getRunningScene(), name);
    }
    // A tap on the middle of the node a second after the last, and a frame.
    void tap(const char* name) {
        // The assertion ends this helper alone, so after a missing node the clock stands still and
        // no tap is sent.
        cocos2d::CCNode* node = named(name);
        ASSERT_NE(node, nullptr) << name;
        // Time moves nowhere else in these tests, so without this step two taps would carry the
        // same time.
        steadyMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        // The middle is taken in the node's own space and then converted: a node of 100 by 40 is
        // tapped at its point (50, 20), wherever its parents place it.
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }

    // Shared by the tests of one process and never set back, so the time seen by the screens does
    // not run backwards from one test to the next.
    static inline int64_t steadyMs = 0;
    // The default for this fixture. A test for the student program puts a local one on top, which
    // ends with the test body and so before this member.
    vqEdition::ScopedForTest edition{Edition::Parent};
    vqMySetupRegistration mySetup;
};

// A certified teacher of the demo school sees the state and her banner in the settings home of the student
// program.
TEST_F(DemoMySetup, ATeacherSeesTheCertificationState) {
    const vqEdition::ScopedForTest student(Edition::Student);
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    ASSERT_NE(named("Label_88_0"), nullptr);
    const std::string certified = GetRscString("@teacher_certif_already", "");
    // The label exists as soon as the layout is loaded, but its state text depends on a reply, so
    // the node is looked up again on each poll.
    EXPECT_TRUE(harness.stepUntil([&] {
        auto* state = dynamic_cast<CLCText*>(named("Label_88_0"));
        return state && state->text == certified;
    }));
    EXPECT_TRUE(named("Button_58_0")->isVisible()) << "a teacher's school management row";
    // Her banner, kept on the platform, takes the place of the layout's picture.
    EXPECT_TRUE(harness.stepUntil([&] {
        // Matches a part of the path, because the full address begins with the demo platform's own
        // base address.
        auto* banner = dynamic_cast<CLCImage*>(named("Image_7"));
        return banner && banner->path.find("/rest/dl/school-banner") != std::string::npos;
    }));
}

// The teacher puts the layout's banner back from the banner menu: the platform keeps the empty value and
// the home shows the layout's picture once the write is taken.
TEST_F(DemoMySetup, ATeacherResetsHerBannerFromTheMenu) {
    const vqEdition::ScopedForTest student(Edition::Student);
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    auto* banner = dynamic_cast<CLCImage*>(named("Image_7"));
    ASSERT_NE(banner, nullptr);
    // Copied before any further frame runs. Once the teacher's banner has arrived, the control no
    // longer tells which picture the layout had.
    const std::string layoutPicture = banner->path;
    ASSERT_TRUE(harness.stepUntil([&] { return banner->path.find("/rest/dl/school-banner") != std::string::npos; }));
    CLCBase* change = CLCBase::AsControl(named("huanbeijing"));
    ASSERT_NE(change, nullptr);
    change->event.Fire(CLCButton::kEventClicked, change, nullptr);
    harness.step();
    CLCBase* reset = CLCBase::AsControl(named("Button_5"));
    ASSERT_NE(reset, nullptr) << "the banner menu is open";
    reset->event.Fire(CLCButton::kEventClicked, reset, nullptr);
    harness.step();
    const char* stored = "SELECT value FROM kv WHERE key = 'LobbyLogo_1001_1'";
    EXPECT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(stored, {}, "<none>").empty(); }));
    // Waits for the screen separately, since the picture changes after the reply to the write and
    // not with the database row.
    EXPECT_TRUE(harness.stepUntil([&] { return banner->path == layoutPicture; })) << banner->path;
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// A teacher signed in on this computer and on her phone opens her devices from the settings home: this
// computer heads the list, and she signs the phone out.
TEST_F(DemoMySetup, ATeacherSignsHerPhoneOutFromHerDevices) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    CLCBase* devicesRow = CLCBase::AsControl(named("Button_78_0_0_0"));
    ASSERT_NE(devicesRow, nullptr);
    devicesRow->event.Fire(CLCButton::kEventClicked, devicesRow, nullptr);
    harness.step();
    auto* page = dynamic_cast<vqMultiEquipmentScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(page, nullptr) << "the devices page runs";
    // The rows are read once the page has taken the platform's list; before that they show only
    // what the layout holds.
    ASSERT_TRUE(harness.stepUntil([&] { return page->HasListed(); }));
    cocos2d::CCNode* computer = named("Button_63_0_1");
    cocos2d::CCNode* phone = named("Button_63");
    ASSERT_TRUE(computer && phone);
    // In cocos2d the y axis points upwards, so the larger position is the higher row.
    EXPECT_GT(computer->getPositionY(), named("Button_63_0")->getPositionY()) << "this computer heads the list";
    auto* own = dynamic_cast<CLCText*>(vqtest::FindNamed(computer, "Label_29_0"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text, GetRscString("@mysetup_myself_device", ""));
    // The same child names occur in several rows, so a label is looked up below its own row and
    // not in the whole scene.
    auto* offline = dynamic_cast<CLCText*>(vqtest::FindNamed(named("Button_63_0"), "Label_29_0"));
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->text, GetRscString("@mysetup_outline", "")) << "her tablet is offline";
    EXPECT_EQ(dynamic_cast<CLCButton*>(phone)->title, "Zhao-Phone");

    auto* kick = dynamic_cast<CLCButton*>(vqtest::FindNamed(phone, "Button_135"));
    ASSERT_TRUE(kick && kick->isVisible());
    kick->event.Fire(CLCButton::kEventClicked, kick, nullptr);
    const char* online = "SELECT is_online FROM user_devices WHERE device_name = 'Zhao-Phone'";
    // The platform's row is awaited first, then the label, so a failure shows which side did not
    // follow.
    EXPECT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(online, {}, "") == "0"; }));
    auto* status = dynamic_cast<CLCText*>(vqtest::FindNamed(phone, "Label_29_0"));
    // The text of the tablet's row serves as the expected value: after the sign-out both devices
    // must read the same.
    EXPECT_TRUE(harness.stepUntil([&] { return status && status->isVisible() && status->text == offline->text; }));
    EXPECT_FALSE(kick->isVisible());
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// A pupil opens her gold coins from the "me" tab: the balance, the newest changes first, and the rest of the
// history when the list reaches its end.
class DemoMySetupAssets : public DemoMySetup {
protected:
    // The stores belong to this subclass, so tests that do not need session data run without them.
    vqtest::LoginSessionStores stores;
};

// The history has 25 entries and arrives in pages of 20, so the second page brings the remaining 5
// and ends the list.
TEST_F(DemoMySetupAssets, APupilPagesThroughHerGoldCoinHistory) {
    const vqEdition::ScopedForTest student(Edition::Student);
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    CLCBase* goldRow = CLCBase::AsControl(named("Button_63"));
    ASSERT_NE(goldRow, nullptr);
    goldRow->event.Fire(CLCButton::kEventClicked, goldRow, nullptr);
    harness.step();
    auto* page = dynamic_cast<vqMySetupGoldCoinScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(page, nullptr) << "the gold-coin page runs";
    // Both parts matter: the page count shows that a reply came, and the request flag that no
    // further one is on its way while rows are counted.
    ASSERT_TRUE(harness.stepUntil([&] { return page->PagesReceived() == 1 && !page->IsRequesting(); }));
    auto* control = dynamic_cast<CLCListView*>(named("ListView_95"));
    ASSERT_TRUE(control && control->listView);
    CListView* list = control->listView;
    EXPECT_EQ(20, list->GetCellCount());
    auto text = [&](int row, const char* name) {
        auto* label = dynamic_cast<CLCText*>(vqtest::FindNamed(list->GetNodeAt(row), name));
        return label ? label->text : "<none>";
    };
    EXPECT_EQ("Spent in the prize draw", text(0, "Label_23"));
    EXPECT_EQ("-10", text(0, "Label_25"));
    EXPECT_EQ("+120", text(0, "Label_28"));
    auto* balance = dynamic_cast<CLCText*>(named("Label_35"));
    // The balance comes apart from the history, so it has its own wait.
    EXPECT_TRUE(harness.stepUntil([&] { return balance && balance->text == "120"; }))
        << (balance ? balance->text : "");

    // Sends the event of a list that has reached its end, so the test need not scroll through 20
    // rows.
    control->event.Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return page->PagesReceived() == 2 && !page->IsRequesting(); }));
    // 20 rows from the first page and 5 from the second; the last one has index 24.
    EXPECT_EQ(25, list->GetCellCount());
    EXPECT_EQ("+25", text(24, "Label_28"));
    EXPECT_EQ(list->GetBottomSpinner(), nullptr) << "the short page ends the list";
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// From her gold coins a pupil exchanges five of her eight coins at the platform's rule: the platform moves
// both balances and the page shows what is left.
TEST_F(DemoMySetupAssets, APupilExchangesCoinsForGoldCoins) {
    const vqEdition::ScopedForTest student(Edition::Student);
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    CLCBase* goldRow = CLCBase::AsControl(named("Button_63"));
    ASSERT_NE(goldRow, nullptr);
    goldRow->event.Fire(CLCButton::kEventClicked, goldRow, nullptr);
    harness.step();
    ASSERT_NE(dynamic_cast<vqMySetupGoldCoinScene*>(CEasyScene::GetCurrentScene()), nullptr);
    tap("Button_40_0");
    auto* page = dynamic_cast<vqMySetupGoldCoinScene::RechargeGoldCoinScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(page, nullptr) << "the exchange page runs";
    // The rate is read from the platform, and the amounts below rest on it, so nothing is chosen
    // before it is there.
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rate() == 10; }));
    tap("CheckBox_13_1_0");
    // Emptied so that the box counted after the tap is the one that this tap opened.
    dialogs.boxes.clear();
    tap("Button_39_0");
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.press(vqtest::DialogAnswer::Ok);
    const char* balance = "SELECT amount FROM assets WHERE user_id = 2001 AND currency_id = ?";
    // The question stays in the recorder as the first box; the second one is the result. Waiting
    // for both the box and the end of the exchange keeps the balances from being read too early.
    ASSERT_TRUE(harness.stepUntil([&] { return !page->IsExchanging() && dialogs.boxes.size() == 2; }));
    // Five of eight coins leave 3. At a rate of 10 they bring 50 gold coins, so 120 becomes 170.
    EXPECT_EQ("3", platform.db().selectOne(balance, {int64_t{2}}, ""));
    EXPECT_EQ("170", platform.db().selectOne(balance, {int64_t{3}}, ""));
    // The flags are a set of bits, so the success icon is masked out before it is compared.
    EXPECT_EQ(dialogs.boxes.back().flags & kMsgBoxSuccessIcon, kMsgBoxSuccessIcon)
        << dialogs.boxes.back().text;
    auto* price = dynamic_cast<CLCText*>(named("zzz"));
    ASSERT_NE(price, nullptr);
    // The expected line is built from the text table with the rate of 1 to 10 and the 3 coins
    // left, so it holds for whatever wording the table has.
    std::string left;
    FormatRscString(&left, "@exchangegold_price", 1, 10, 3);
    EXPECT_TRUE(harness.stepUntil([&] { return price->text == left; })) << price->text;
}

// A teacher opens her experience page (as the home page's level does) and sees the staff ranking of the
// country, then of her school's county.
TEST_F(DemoMySetupAssets, ATeacherSeesTheExperienceRankings) {
    const vqEdition::ScopedForTest student(Edition::Student);
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(app->ShowMainScene());
    stores->ReadZoneList();
    // Zone 501 has to be known before the page is made, since the second ranking is the one of the
    // school's county.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(501) != nullptr; }));
    // The scene is made through the service and not by its class, the way code outside the
    // settings feature gets it.
    cocos2d::CCScene* scene = GetMySetupServices().CreateExperienceScene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* page = dynamic_cast<vqMySetupExperienceScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return page->PagesReceived() == 1 && !page->IsRequesting(); }));
    auto* control = dynamic_cast<CLCListView*>(named("ListView_95"));
    ASSERT_TRUE(control && control->listView);
    CListView* list = control->listView;
    // Joins the amounts in row order, each closed by a semicolon, so one comparison covers count,
    // order and values.
    auto amounts = [&] {
        std::string shown;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* label = dynamic_cast<CLCText*>(vqtest::FindNamed(list->GetNodeAt(i), "Label_28")))
                shown += label->text + ";";
        return shown;
    };
    tap("CheckBox_47");
    EXPECT_TRUE(harness.stepUntil([&] { return amounts() == "12,345;9,000;8,000;"; })) << amounts();
    // The node is tested for null before it is asked for its visibility; the county's box must be
    // shown before it can be tapped.
    ASSERT_TRUE(named("CheckBox_benquxian") && named("CheckBox_benquxian")->isVisible());
    tap("CheckBox_benquxian");
    // The switch replaces the list: the entry with 9,000 belongs to the country's ranking and is
    // gone from the county's.
    EXPECT_TRUE(harness.stepUntil([&] { return amounts() == "12,345;8,000;"; })) << amounts();
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

// A teacher whose login name is her mobile number moves the account to a new number: a code to the current
// number, its check, a code to the new one, the change, and a new sign-in whose session value every client
// takes.
TEST_F(DemoMySetup, ATeacherMovesHerAccountToANewNumber) {
    ASSERT_TRUE(signIn("13800001234", "teach123"));
    app->SetPasswordText("teach123");
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    // Kept as a copy, because the application's own value is replaced by the new sign-in at the
    // end.
    const std::string oldSession = app->GetSessionValue();
    cocos2d::CCScene* scene = vqMdfPhoneScene::scene();
    ASSERT_NE(scene, nullptr);
    auto* page = static_cast<vqMdfPhoneScene*>(scene->getUserObject());
    harness.director().pushScene(scene);
    harness.step();
    // The demo platform keeps the text message code in its database. It is read once and used for
    // the current and for the new number.
    const std::string code = platform.db().meta("sms_check_code");
    // Ends when the countdown stands at its full value, the sign that a code was sent, so submit
    // must not be called before it returns.
    auto send = [&] {
        auto* button = dynamic_cast<CLCButton*>(named("Button_12"));
        ASSERT_NE(button, nullptr);
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return page->GetCountdown() == vqMdfPhoneScene::kCountdownSeconds; }));
    };
    // Fires the button without stepping a frame; the caller waits for the result that belongs to
    // its own step.
    auto submit = [&] {
        dynamic_cast<CLCEdit*>(named("TextField_7"))->SetPlainText(code);
        auto* button = dynamic_cast<CLCButton*>(named("Button_4"));
        button->event.Fire(CLCButton::kEventClicked, button, nullptr);
    };
    send();
    submit();
    // The page is used for both numbers, so the new one may be entered only after step 1 is
    // reached; before that the fields still serve the old number.
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetStep() == 1; })) << "the current number is proved";
    dynamic_cast<CLCEdit*>(named("phone"))->SetPlainText("13700004444");
    send();
    submit();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Compares the whole list of texts, so an additional error box would fail the test too.
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_modifyphonenosuccessed"});
    EXPECT_EQ("13700004444",
              platform.db().selectOne("SELECT login_name FROM users WHERE id = 1009", {}, ""));
    // The signed-in user's record in the client must follow the platform's row.
    EXPECT_EQ("13700004444", app->GetLoginUserInfo()->m_strLoginName);
    EXPECT_NE(oldSession, app->GetSessionValue());
    // An empty value would also differ from the old session, so it is ruled out here.
    EXPECT_FALSE(app->GetSessionValue().empty());
}

// A parent links a further child with the pupil's login name and password, sees it listed, and unlinks it.
TEST_F(DemoMySetup, AParentLinksAndUnlinksAChild) {
    ASSERT_TRUE(signIn("parent04", "parent123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    cocos2d::CCScene* listScene = vqMySetupChildScene::scene();
    ASSERT_NE(listScene, nullptr);
    auto* list = static_cast<vqMySetupChildScene*>(listScene->getUserObject());
    harness.director().pushScene(listScene);
    ASSERT_TRUE(harness.stepUntil([&] { return list->HasListed(); }));
    // Serves as the expected count after unlinking and as the index of the new row: with one child
    // before, the linked child is at index 1.
    const size_t before = list->GetChildren().size();
    auto fire = [&](const char* name) {
        CLCBase* control = CLCBase::AsControl(named(name));
        ASSERT_NE(control, nullptr) << name;
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
        harness.step();
    };
    fire("Button_8");
    ASSERT_NE(dynamic_cast<vqMySetupChildScene::vqBindChildScene*>(CEasyScene::GetCurrentScene()), nullptr);
    dynamic_cast<CLCEdit*>(named("TextField_7"))->SetPlainText("pupil08");
    dynamic_cast<CLCEdit*>(named("TextField_8"))->SetPlainText("pupil123");
    fire("CheckBox_13_0");
    fire("Button_39_0");
    // The link is made by the platform, so the box with its result comes some frames after the
    // button.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_joinstudentsuccessed"});
    dialogs.boxes.back().press(vqAnswers::kOk);
    // The list is read again after the box is answered; the flag keeps the count from being taken
    // in the middle of that.
    ASSERT_TRUE(harness.stepUntil([&] { return list->HasListed() && list->GetChildren().size() == before + 1; }));
    EXPECT_EQ("pupil08", list->GetChildren().back().loginName);

    dialogs.boxes.clear();
    auto* listView = dynamic_cast<CLCListView*>(named("ListView_31"));
    // The button is looked up inside the new child's row, since the other rows carry one of the
    // same name.
    CLCBase* unlink = CLCBase::AsControl(vqtest::FindNamed(listView->GetItemAt(static_cast<int>(before)), "Button_19"));
    ASSERT_NE(unlink, nullptr);
    unlink->event.Fire(CLCButton::kEventClicked, unlink, nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.boxes[0].press(1000);
    // The first box asks and the second reports the result. The recorder keeps both, which is why
    // index 1 is answered next.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() == 2; }));
    dialogs.boxes[1].press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return list->HasListed() && list->GetChildren().size() == before; }));
    // Checks the link itself in the database, so a row that merely vanished from the screen would
    // not pass.
    EXPECT_EQ("0", platform.db().selectOne("SELECT COUNT(*) FROM parents WHERE parent_id = 3004 AND child_id = 2008",
                                           {}, ""));
}

// A tap on the version row answers from what the shell knows at that moment and asks the platform
// for more. The test therefore taps twice: the first box has no buttons, and the second one offers
// the version that arrived in between.
TEST_F(DemoMySetup, AParentFindsANewVersionFromTheSystemSettings) {
    ASSERT_TRUE(signIn("parent01", "parent123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    auto* name = dynamic_cast<CLCText*>(named("_UserNickName"));
    ASSERT_NE(name, nullptr) << "the me tab is the settings home";
    EXPECT_EQ(name->text, app->GetLoginUserInfo()->m_strUserName);
    ASSERT_NE(named("Button_60"), nullptr);
    EXPECT_TRUE(named("Button_60")->isVisible()) << "a parent's children row";

    // The row lies below the fold of the page: the user scrolls to it.
    CLCBase* systemRow = CLCBase::AsControl(named("Button_87_1"));
    ASSERT_NE(systemRow, nullptr);
    systemRow->event.Fire(CLCButton::kEventClicked, systemRow, nullptr);
    harness.step();
    ASSERT_NE(named("Button_50"), nullptr) << "the system page runs";
    EXPECT_TRUE(named("Button_58")->isVisible()) << "the parent program deletes chat records here";

    // The platform publishes a newer version: the next tap asks for it and the one after offers it.
    ASSERT_TRUE(
        platform.db().run("UPDATE kv SET value = ? WHERE key = 'vqApp_Version_win'",
                          {std::string(R"({"Version":900,"InstallUrl":"https://www.school.test/setup"})")}));
    // The recorder keeps old boxes, so it is emptied before each tap to make the count of one mean
    // this tap's box.
    dialogs.boxes.clear();
    tap("Button_50");
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_TRUE(dialogs.boxes.back().buttons.empty()) << "nothing newer is known yet";
    // The second tap must wait until the shell has taken version 900, otherwise it would again
    // find nothing newer.
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetNewestVersion() == 900; }));
    dialogs.boxes.clear();
    tap("Button_50");
    ASSERT_EQ(1u, dialogs.boxes.size());
    // The count is asserted before the press: two buttons mark the offer, unlike the plain notice
    // before.
    ASSERT_EQ(2u, dialogs.boxes.back().buttons.size()) << dialogs.boxes.back().text;
    dialogs.press(vqMySetupSystemScene::kUpdateButton);
    EXPECT_EQ("@msg_update_not_available", dialogs.boxes.back().text)
        << "the package is not on the platform's https hosts, so it is not downloaded";

    // Back on the settings home the system row shows that a new version is there.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    ASSERT_NE(named("Image_80_0"), nullptr);
    EXPECT_TRUE(named("Image_80_0")->isVisible());
}

// A pupil clears the download cache from the system settings: the page measures it, the clear signs him
// out, the login screen shows the page again, which finds the cache empty and says so.
class DemoMySetupSignOut : public DemoMySetup {
protected:
    // Clearing the cache ends at the login screen, so this fixture adds the login feature. It is
    // declared before its registration so that it outlives it.
    vqLoginFeature login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
};

TEST_F(DemoMySetupSignOut, APupilClearsTheDownloadCacheAndIsSignedOut) {
    const vqEdition::ScopedForTest student(Edition::Student);
    // The label's format is fixed here, so that its text can be compared: an empty cache reads
    // "Cache 0.0KB".
    installTextTables(R"({"RscStrings":{"mysetup_cache_file_size":"Cache %s"}})");
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    const std::filesystem::path cached = std::filesystem::path(vqApp::GetDownloadDir()) / "http" / "picture.bin";
    std::filesystem::create_directories(cached.parent_path());
    // Three kilobytes give the page something to measure; the temporary stream closes at once, so
    // the file is complete before the page opens.
    std::ofstream(cached, std::ios::binary) << std::string(3 * 1024, 'x');
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    CLCBase* systemRow = CLCBase::AsControl(named("Button_87_1"));
    ASSERT_NE(systemRow, nullptr);
    systemRow->event.Fire(CLCButton::kEventClicked, systemRow, nullptr);
    harness.step();
    tap("Button_53");
    // The size label is read once the clear control shows, which marks the end of the measuring.
    ASSERT_TRUE(harness.stepUntil([&] { return named("Label_39") && named("Label_39")->isVisible(); }));
    auto* cache = dynamic_cast<CLCText*>(named("Label_31"));
    ASSERT_NE(cache, nullptr);
    // The exact size is left open, as the cache may hold other files too; it has to be a size
    // other than zero behind the known beginning.
    EXPECT_NE("Cache 0.0KB", cache->text);
    EXPECT_EQ(0u, cache->text.find("Cache ")) << cache->text;

    dialogs.boxes.clear();
    tap("Button_39");
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.press(vqtest::DialogAnswer::Ok);
    // No frame is stepped between the press and these checks, so both the sign-out and the removal
    // must happen within the answer itself.
    EXPECT_FALSE(app->IsLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(cached.parent_path()));
    // The answered question is dropped, so the next box seen is one from the page shown after
    // signing out.
    dialogs.boxes.clear();
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_mysetup_clear_file_finish";
    })) << "the login screen shows the page after the clear";
    // The label is looked up again, because the earlier pointer belongs to the page that was left.
    ASSERT_NE(named("Label_31"), nullptr);
    EXPECT_EQ("Cache 0.0KB", dynamic_cast<CLCText*>(named("Label_31"))->text);
}

// A pupil closes her account from the settings home with the code sent to her parent's phone: the platform
// closes it, both of her folders go, she is signed out, and the account signs in no more.
// With the session's own stores, which read her friends, her parent among them.
class DemoMySetupClosing : public DemoMySetupSignOut {
protected:
    vqtest::LoginSessionStores stores;
};

// The code goes to the parent's phone, which is found through the pupil's friends, so the friend
// list has to be loaded before the page is opened.
TEST_F(DemoMySetupClosing, APupilClosesHerAccountWithHerParentsCode) {
    const vqEdition::ScopedForTest student(Edition::Student);
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // Both paths are copied while she is signed in, because the checks at the end run when no user
    // is signed in any more.
    const std::string shareFolder = vqApp::GetUserShareDir();
    const std::string loginFolder = vqApp::GetLoginUserDir();
    // The login screen reads the friends before the main scene.
    stores->ReadFriendList();
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    // Leaves out the frame after the event, so callers wait for the particular result they need.
    auto fire = [&](const char* name) {
        CLCBase* control = CLCBase::AsControl(named(name));
        ASSERT_NE(control, nullptr) << name;
        control->event.Fire(CLCButton::kEventClicked, control, nullptr);
    };
    ASSERT_NO_FATAL_FAILURE(fire("zhuxiao"));
    vqMySetupLogoff* page = nullptr;
    // The page is found anew on each poll and kept in the outer variable. Null casts simply give
    // null, so the wait goes on while another scene runs or the phone is not yet known.
    ASSERT_TRUE(harness.stepUntil([&] {
        page = dynamic_cast<vqMySetupLogoff*>(
            dynamic_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserObject()));
        return page && !page->GetPhone().empty();
    })) << "the parent's phone takes the code";
    EXPECT_EQ(platform.db().selectOne("SELECT phone FROM users WHERE id = 3002", {}, ""), page->GetPhone());
    ASSERT_NO_FATAL_FAILURE(fire("Button_12_0"));
    // The code is fetched from the platform after the countdown has started, when it has been
    // sent.
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetCountdown() == vqMySetupLogoff::kCountdownSeconds; }));
    dynamic_cast<CLCEdit*>(named("TextField_7"))->SetPlainText(platform.db().meta("sms_check_code"));
    dialogs.boxes.clear();
    ASSERT_NO_FATAL_FAILURE(fire("Button_40_0_0_1"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_logoff_success"});
    // The folders are still there while the success box is open; they go when it is answered. The
    // same path is checked on both sides of the press, so its removal is tied to that step.
    EXPECT_TRUE(std::filesystem::exists(shareFolder));
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_FALSE(app->IsLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(shareFolder));
    EXPECT_FALSE(std::filesystem::exists(loginFolder));
    // Selecting the constant 1 gives "1" just when a row for this user exists.
    EXPECT_EQ("1", platform.db().selectOne("SELECT 1 FROM closed_accounts WHERE user_id = 2002", {}, ""));
    // A separate client tries the same name and password, so the refusal comes from the platform
    // and not from the state of this application.
    vqtest::DemoPlatformUser again(platform.baseUrl());
    EXPECT_FALSE(again.signIn("pupil02", "pupil123"));
}

// A parent hides their phone number on the account page: the platform keeps it for them, and the page shows
// it again on the next visit.
TEST_F(DemoMySetup, AParentHidesTheirPhoneNumberFromTheAccountPage) {
    ASSERT_TRUE(signIn("parent01", "parent123"));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    const char* stored = "SELECT value FROM kv_user_values WHERE app_id = 1011 AND key = 'my-shield-value' AND user_id = 3001";
    // The first visit finds the box clear and the tap stores "1". The second visit must show it
    // checked, which proves the value was read back, and its tap stores "0".
    for (const char* expected : {"1", "0"}) {
        SCOPED_TRACE(expected);
        CLCBase* row = CLCBase::AsControl(named("anquan"));
        ASSERT_NE(row, nullptr);
        row->event.Fire(CLCButton::kEventClicked, row, nullptr);
        harness.step();
        auto* shield = dynamic_cast<CLCCheckButton*>(named("CheckBox_8"));
        ASSERT_NE(shield, nullptr) << "the account page runs";
        // The page is taken as the first child of the running scene; the checked cast gives null
        // if something else stands there.
        auto* page = dynamic_cast<vqMySetupHomeScene::vqMySetupAccountScene*>(static_cast<cocos2d::CCNode*>(
            harness.director().getRunningScene()->getChildren()->objectAtIndex(0)));
        ASSERT_NE(page, nullptr);
        // The box is compared only after the platform's value has been read; before that it shows
        // the state from the layout.
        ASSERT_TRUE(harness.stepUntil([&] { return page->HasRead(); }));
        // The value about to be written is the opposite of what is kept, so "0" is expected just
        // when the box is checked.
        EXPECT_EQ(std::string(expected) == "0", shield->checked) << "the page shows what the platform keeps";
        tap("CheckBox_8");
        ASSERT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(stored, {}, "") == expected; }));
        // The row is stored before the page has taken the reply, so the page is left only when its
        // write has ended.
        ASSERT_TRUE(harness.stepUntil([&] { return !page->IsWriting(); }));
        EXPECT_TRUE(dialogs.boxTexts().empty());
        // Leaving the page makes the next pass open it afresh and read the value from the
        // platform.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

}  // namespace
