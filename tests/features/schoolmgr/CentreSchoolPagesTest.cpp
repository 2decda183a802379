/*
 * Runs the centre-school pages as a signed-in administrator against a loopback HTTP server:
 * entering a centre's id, joining it, listing branches, showing one school and dissolving the
 * relation. A test registers canned replies, pushes a scene, taps widgets found by their layout
 * names, and then checks the requests sent, the dialogs shown and the page on top of the
 * director's stack. The page object travels as the scene's user object, which is how push and top
 * get it back. The session's zone id and the access level are shared with the pages, so tests that
 * change them do so before opening a page. Replies arrive while the harness steps, so results are
 * awaited with stepUntil.
 */
#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqSchoolCenterSelectScene.h"
#include "features/schoolmgr/centre/vqSchoolCenterShowScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "base/vqJson.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vqtest::jsonReply;

constexpr const char* kBindPath = "/platform/school/bindcenterschool";
constexpr const char* kUnbindPath = "/platform/school/unbindcenterschool";
constexpr const char* kInfoPath = "/platform/school/getschoolinfo";
constexpr const char* kBranchPath = "/platform/school/getbranchschoollist";
constexpr const char* kBannerPath = "/rest/zonegarden/getBannerInf.ashx";
// The dialog and label texts expected below are found through these keys, so they must stay
// exactly as spelled, choolMgr_ as well as schoolMgr_. The count text is a format: 7 members show
// as "7 people".
constexpr const char* kTexts = R"({"RscStrings": {"schoolMgr_joincenter_inputinvicode": "Enter an id.",
  "schoolMgr_wronginvicode": "Digits only.", "schoolMgr_notinputselfid": "Your own id.",
  "choolMgr_joincenter_fail": "Not bound.", "choolMgr_disscenter_fail": "Not dissolved.",
  "schoolMgr_otherbranch": "Our centre", "schoolMgr_centerandbranch": "Centre and branches",
  "choolMgr_member_count": "%d people",
  "schoolMgr_nocenterorbranch": "No right.", "choolMgr_branch_school": "Branch schools",
  "choolMgr_center_school": "Centre school"},
 "MsgStrings": {"msg_feature_not_in_version": "%s: not here"}})";

// An id is a run of decimal digits whose value lies between 1 and 2147483647; ParseZoneId answers
// 0 for everything else, so 0 can never be a school. The limit is on the value and not on the
// length: 2147483648 is one too many and gives 0, while a long run of leading zeros before 502
// still gives 502. The thirty-digit case makes sure that a number beyond 64 bits does not wrap
// into a valid id.
TEST(CentreSchoolId, OnlyDecimalDigitsWithinTheRangeOfZoneIdsAreAnId) {
    struct Case {
        std::string text;
        int id;
    } cases[] = {
        {"502", 502},
        {"000502", 502},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"0", 0},
        {"", 0},
        {"50a", 0},
        {"-502", 0},
        {"+502", 0},
        {" 502", 0},
        {"\xEF\xBC\x95\xEF\xBC\x90\xEF\xBC\x92", 0},
        {"123456789012345678901234567890", 0},
        {"0000000000000000000000000000502", 502},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.id, vqSchoolCenterSelectScene::ParseZoneId(c.text)) << c.text;
}

// teacher.li, administrator of school 501, on the centre-school pages against a loopback platform.
class CentreSchoolPages : public vqtest::SignedInScreenFixture {
protected:
    // The application has to be launched before anybody signs in. Joining succeeds by default; a
    // test that needs another answer registers its own reply for the same path, which then takes
    // the place of this one.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(1002, "Li Ming");
        user.loginName = "teacher.li";
        user.inSchool(501);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        // The pages take this as the own school: it is the id shown in mode 1, the one a join
        // refuses, and the zone_id sent when binding.
        session.schoolZoneId = 501;
        // The level lives in a singleton that outlasts a test, so it is put back here in case an
        // earlier one left it at 2.
        setLevel(0);
        server.on("POST", kBindPath, jsonReply(R"({"result":0})"));
    }
    // Sets the level for pages opened from now on. In these tests 0 carries the right to manage
    // centre and branches, while 2 lacks it.
    void setLevel(int level) {
        vqSchoolMgrContext::getInstance().GetAccessLevel();
        vqSchoolMgrContext::getInstance().accessLevel = level;
    }
    // Null when the running scene belongs to another kind of page, so a test can use it to wait
    // for a page to appear or to check that one is gone.
    template <class Page>
    Page* top() {
        return dynamic_cast<Page*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    }
    // Uses EXPECT with an early return because ASSERT cannot be used in a function that returns a
    // value. The step lets the director make the pushed scene the running one, so widgets can be
    // looked up and tapped right afterwards.
    template <class Page>
    Page* push(cocos2d::CCScene* scene) {
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return dynamic_cast<Page*>(scene->getUserObject());
    }
    // Level 1 keeps the root scene from SetUp, so the next case of a loop starts from the same
    // stack.
    void popAll() {
        cocos2d::CCDirector::sharedDirector()->popToSceneStackLevel(1);
        harness.step();
    }
    CLCBase* widget(const char* name) { return dynamic_cast<CLCBase*>(named(name)); }
    // The school information the platform answers for a zone.
    void answerSchools(const std::map<std::string, std::string>& infos) {
        // The map is captured by value because the handler is called long after this function has
        // returned. A zone that is not in the map gets a refusal, whose message one test expects
        // to see in a dialog.
        server.on("POST", kInfoPath, [infos](const vqtest::RecordedRequest& request) {
            auto found = infos.find(request.formValue("zone_id"));
            return jsonReply(found == infos.end() ? R"({"result":1,"msg":"No such school."})"
                                                  : R"({"result":0,"data":{"school_info":)" + found->second + "}}");
        });
    }
    // A parent of 0 means that the school belongs to no centre. The name goes into the JSON
    // unescaped, so it must hold no quotes or backslashes.
    static std::string School(int zone, const char* name, int members, int parent = 0) {
        return "{\"zone_id\":" + std::to_string(zone) + ",\"name\":\"" + name + "\",\"member_count\":" +
               std::to_string(members) + ",\"parent_center_school_id\":" + std::to_string(parent) + "}";
    }
    // An empty vector gives a successful reply with an empty school_infos array, which differs
    // from a refused request.
    static std::string Branches(const std::vector<std::string>& schools) {
        std::string list;
        for (const std::string& school : schools)
            list += (list.empty() ? "" : ",") + school;
        return R"({"result":0,"data":{"school_infos":[)" + list + "]}}";
    }
    // Goes through the same JSON as the server's replies, so the record is filled by the same
    // parsing as one that came from the platform.
    static vqSchoolInfo* Record(int zone, const char* name, int members) {
        vqJson json;
        json.parse(School(zone, name, members).c_str());
        return vqSchoolInfo::create(&json);
    }
    // The names shown in the list's rows, in order, with "*" after a badged one.
    static std::vector<std::string> RowNames(vqSchoolLowLevelShowScene* page) {
        std::vector<std::string> names;
        CListView* list = page->List()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // A missing row or name label becomes "?", so the comparison fails with a readable
            // list instead of a null access. A centre named Main with its badge visible gives
            // "Main*".
            auto* row = dynamic_cast<CLCBase*>(page->List()->GetItemAt(i));
            auto* name = row ? dynamic_cast<CLCText*>(row->FindByName("Label_27")) : nullptr;
            CLCBase* badge = row ? row->FindByName("Image_16") : nullptr;
            names.push_back((name ? name->text : "?") + (badge && badge->isVisible() ? "*" : ""));
        }
        return names;
    }

    // Members are destroyed in reverse order, so the application goes before the server it talks
    // to.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Pages get its address as changedFlag and set it after a successful change, so a test sees
    // here what the page that opened them would learn.
    bool changed = false;
};

// Mode 1 shows the own id to be passed on, mode 2 takes the id of a centre to join. Both share one
// layout, and each hides the other's panel: Panel_15_0 is hidden here, Panel_15 in mode 2.
TEST_F(CentreSchoolPages, TheOwnIdModeShowsTheSchoolsIdAndNoJoinButton) {
    ASSERT_NE(nullptr, push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(1)));
    EXPECT_EQ("501", dynamic_cast<CLCText*>(named("Label_21_0_1"))->text);
    EXPECT_FALSE(named("Button_24")->isVisible());
    EXPECT_FALSE(named("Panel_15_0")->isVisible());
}

TEST_F(CentreSchoolPages, AJoinRefusesWhatIsNoOtherSchoolsIdAndSendsNothing) {
    // The second text has a letter O in the middle. 99999999999 is all digits but exceeds the
    // range, so it parses to 0 and gets the same message. "0501" parses to 501, which shows that
    // the own school is compared by number and not by text.
    struct Case {
        const char* typed;
        const char* box;
    } cases[] = {{"", "Enter an id."},
                 {"5O2", "Digits only."},
                 {"99999999999", "Digits only."},
                 {"501", "Your own id."},
                 {"0501", "Your own id."}};
    auto* page = push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(2));
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(named("Panel_15")->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dynamic_cast<CLCEdit*>(named("TextField_17"))->SetText(c.typed);
        click(widget("Button_24"));
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(c.box, dialogs.boxes.back().text);
    }
    // Gives a request sent by mistake time to reach the server before its absence is checked.
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kBindPath).empty());
}

TEST_F(CentreSchoolPages, AJoinBindsOnceTellsTheOpenerAndShowsTheCentreWhoseBackReturnsHome) {
    answerSchools({{"502", School(502, "East", 4)}});
    server.on("POST", kBranchPath, jsonReply(Branches({School(501, "Own", 9, 502)})));
    // The reply is held so that both taps fall while the first request is still on its way.
    server.on("POST", kBindPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":0})");
        answer.holdUntilReleased = true;
        return answer;
    });
    // The depth before the join page opens. Back from the centre's page must lead here, so the
    // join page may not stay on the stack beneath it.
    const int below = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
    auto* page = push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(2));
    ASSERT_NE(nullptr, page);
    page->changedFlag = &changed;
    dynamic_cast<CLCEdit*>(named("TextField_17"))->SetText("502");
    auto* join = widget("Button_24");
    // The reply takes the join page away and its button with it; this reference keeps the button
    // valid throughout.
    cocos2d::CCRetained<CLCBase> held(join);
    click(join);
    click(join);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return changed; }));
    ASSERT_EQ(1u, server.requestsTo(kBindPath).size()) << "a second tap on its way sends nothing";
    const auto form = server.requestsTo(kBindPath).back().form;
    // Copied into a map so that the comparison does not depend on the order of the fields, while a
    // field too many still fails it.
    const std::map<std::string, std::string> sent(form.begin(), form.end());
    EXPECT_EQ((std::map<std::string, std::string>{{"center_zone_id", "502"}, {"zone_id", "501"}}), sent);
    auto* centre = top<vqSchoolLowLevelShowScene>();
    ASSERT_NE(nullptr, centre);
    EXPECT_EQ(vqSchoolLowLevelShowScene::kCentreOfBranch, centre->Mode());
    EXPECT_EQ(502, centre->SchoolId());
    // The page is on top before its schools have been read, so the rows need a wait of their own.
    // The platform lists only 501 as a branch of 502, and the page leaves that out as the own
    // school; what remains is the centre with its badge.
    ASSERT_TRUE(harness.stepUntil([&] { return !centre->Rows().empty(); }));
    EXPECT_EQ((std::vector<std::string>{"East*"}), RowNames(centre)) << "the own school never follows its centre";
    click(dynamic_cast<CLCBase*>(named("Button_3")));
    harness.steps(2);
    EXPECT_EQ(below, cocos2d::CCDirector::sharedDirector()->getSceneStackCount()) << "back returns in one step";
}

TEST_F(CentreSchoolPages, ARefusedJoinTellsItAndKeepsThePage) {
    // The platform's own message is not what the user sees here: the box holds the fixed text from
    // the table.
    server.on("POST", kBindPath, jsonReply(R"({"result":1,"msg":"That school is itself a branch school."})"));
    auto* page = push<vqSchoolCenterSelectScene>(vqSchoolCenterSelectScene::scene(2));
    ASSERT_NE(nullptr, page);
    page->changedFlag = &changed;
    dynamic_cast<CLCEdit*>(named("TextField_17"))->SetText("502");
    click(widget("Button_24"));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "Not bound."; }));
    EXPECT_FALSE(changed);
    EXPECT_EQ(page, top<vqSchoolCenterSelectScene>());
}

TEST_F(CentreSchoolPages, EachRelationOpensThePageThatFitsIt) {
    // The own school names 777 as its centre, so opening the centre's display takes two lookups,
    // first 501 for the parent and then 777 for the record.
    answerSchools({{"501", School(501, "Own", 9, 777)}, {"777", School(777, "Centre", 30)}});
    server.on("POST", kBranchPath, jsonReply(Branches({School(502, "East", 4, 501)})));
    enum Opens { kChoice1, kChoice2, kBranchesOfOwn, kCentreDisplay };
    // A centreMode of 0 is a school without a relation, 1 a centre and 2 a branch. Button_24 leads
    // to the own id except for a centre, which gets its list of branches; Button_24_0 leads to
    // joining except for a branch, which gets its centre's display. The hint belongs to mode 0
    // alone.
    struct Case {
        int centreMode;
        const char* button;
        Opens opens;
        bool hint;
    } cases[] = {
        {0, "Button_24", kChoice1, true},        {0, "Button_24_0", kChoice2, true},
        {1, "Button_24", kBranchesOfOwn, false}, {1, "Button_24_0", kChoice2, false},
        {2, "Button_24", kChoice1, false},       {2, "Button_24_0", kCentreDisplay, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.centreMode) + " " + c.button);
        cocos2d::CCScene* scene = vqCentralSchoolMngScene::scene();
        ASSERT_NE(nullptr, scene);
        // Set before the push, so the page already knows its relation when it is entered.
        dynamic_cast<vqCentralSchoolMngScene*>(scene->getUserObject())->centreMode = c.centreMode;
        push<vqCentralSchoolMngScene>(scene);
        EXPECT_EQ(c.hint, named("Label_21_0_1")->isVisible());
        click(widget(c.button));
        harness.step();
        switch (c.opens) {
            case kChoice1:
            case kChoice2: {
                auto* choice = top<vqSchoolCenterSelectScene>();
                ASSERT_NE(nullptr, choice);
                EXPECT_EQ(c.opens == kChoice1 ? 1 : 2, choice->Mode());
                break;
            }
            case kBranchesOfOwn: {
                auto* branches = top<vqSchoolLowLevelShowScene>();
                ASSERT_NE(nullptr, branches);
                EXPECT_EQ(vqSchoolLowLevelShowScene::kBranchesOfCentre, branches->Mode());
                EXPECT_EQ(501, branches->SchoolId());
                break;
            }
            case kCentreDisplay: {
                // This page opens only after both lookups have been answered, whereas the others
                // are there after a single step.
                ASSERT_TRUE(harness.stepUntil([&] { return top<vqSchoolCenterShowScene>() != nullptr; }));
                vqSchoolCenterShowScene* display = top<vqSchoolCenterShowScene>();
                EXPECT_EQ(777, display->School()->zoneId) << "the branch sees its centre's own record";
                EXPECT_EQ("Centre", display->School()->name);
                EXPECT_EQ("Our centre", display->TitleLabel()->text);
                break;
            }
        }
        popAll();
    }
}

TEST_F(CentreSchoolPages, ABranchWhoseCentreCannotBeReadOpensNothing) {
    // Only 501 can be read. The first lookup gives the parent 777, the second is refused, and the
    // platform's message goes into the box while the page stays. Waiting for two requests makes
    // sure that the refusal is the one for the centre.
    answerSchools({{"501", School(501, "Own", 9, 777)}});
    cocos2d::CCScene* scene = vqCentralSchoolMngScene::scene();
    ASSERT_NE(nullptr, scene);
    auto* page = dynamic_cast<vqCentralSchoolMngScene*>(scene->getUserObject());
    page->centreMode = 2;
    push<vqCentralSchoolMngScene>(scene);
    click(widget("Button_24_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kInfoPath).size() == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("No such school.", dialogs.boxes.back().text);
    EXPECT_EQ(page, top<vqCentralSchoolMngScene>());
}

TEST_F(CentreSchoolPages, AUserWithoutTheRightIsToldAndSentBack) {
    // The level must be set before the page opens, because the refusal is already shown when push
    // returns. Closing the box is what takes the user off the page.
    setLevel(2);
    auto* page = push<vqCentralSchoolMngScene>(vqCentralSchoolMngScene::scene());
    ASSERT_NE(nullptr, page);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("No right.", dialogs.boxes.back().text);
    EXPECT_FALSE(named("Label_21_0_1")->isVisible());
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(nullptr, top<vqCentralSchoolMngScene>());
}

TEST_F(CentreSchoolPages, TheHintDoesNotComeBackOnReturn) {
    auto* page = push<vqCentralSchoolMngScene>(vqCentralSchoolMngScene::scene());
    ASSERT_NE(nullptr, page);
    // The page is given as the root of the search, because the select page opened below has a
    // Label_21_0_1 and a Button_24 of its own.
    EXPECT_TRUE(named("Label_21_0_1", page)->isVisible());
    // Hidden by hand, so that the label being visible after the return could only come from the
    // page showing its hint again.
    named("Label_21_0_1", page)->setVisible(false);
    click(dynamic_cast<CLCBase*>(named("Button_24", page)));
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_FALSE(named("Label_21_0_1", page)->isVisible());
}

// The lower-level page of the own school (501) as a centre, and the display its rows open.
class LowerLevelSchools : public CentreSchoolPages {
protected:
    vqSchoolLowLevelShowScene* openBranches() {
        auto* page = push<vqSchoolLowLevelShowScene>(
            vqSchoolLowLevelShowScene::scene(nullptr, 501, vqSchoolLowLevelShowScene::kBranchesOfCentre));
        if (page)
            page->changedFlag = &changed;
        return page;
    }
    // The record and the flag are handed over before the push, so they are in place when the page
    // is entered. 501 is the centre, which a dissolution later sends as center_zone_id.
    vqSchoolCenterShowScene* openDisplay(int mode, vqSchoolInfo* school) {
        cocos2d::CCScene* scene = vqSchoolCenterShowScene::scene(mode, 501);
        auto* display = scene ? dynamic_cast<vqSchoolCenterShowScene*>(scene->getUserObject()) : nullptr;
        if (!display)
            return nullptr;
        display->setSchool(school);
        display->changedFlag = &changed;
        return push<vqSchoolCenterShowScene>(scene);
    }
    // The display's rows in order, by their layout names.
    static std::vector<std::string> RowsOf(vqSchoolCenterShowScene* display) {
        std::vector<std::string> rows;
        for (int i = 0; i < display->List()->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(display->List()->GetItemAt(i));
            rows.push_back(row ? row->name : "?");
        }
        return rows;
    }
    // Records the links that the display asks to open, so no browser is started and a test can
    // read them from uris.
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(LowerLevelSchools, ACentresBranchesEachOpenTheirDisplay) {
    server.on("POST", kBranchPath,
              jsonReply(Branches({School(502, "East", 4, 501), School(503, "Hill", 7, 501), School(504, "Lake", 0, 501)})));
    vqSchoolLowLevelShowScene* page = openBranches();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rows().size() == 3; }));
    EXPECT_EQ("501", server.requestsTo(kBranchPath).back().formValue("zone_id"));
    EXPECT_EQ((std::vector<std::string>{"East", "Hill", "Lake"}), RowNames(page));
    EXPECT_EQ("501", dynamic_cast<CLCText*>(named("Label_15"))->text);
    // In this mode the list has no row for the centre itself, so index 1 is the second branch,
    // Hill with 7 members.
    auto* row = dynamic_cast<CLCBase*>(page->List()->GetItemAt(1));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("7 people", dynamic_cast<CLCText*>(row->FindByName("Label_94_0"))->text);
    CLCBase* caption = row->FindByName("Label_94");
    EXPECT_FLOAT_EQ(caption->getPositionX() + caption->getContentSize().width + 10,
                    row->FindByName("Label_94_0")->getPositionX())
        << "a count laid over its caption moves right of it";
    click(dynamic_cast<CLCBase*>(row->FindByName("Button_71")));
    auto* display = top<vqSchoolCenterShowScene>();
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(503, display->School()->zoneId);
    // Compares the pointers: the display gets the very same manager information as the list that
    // opened it.
    EXPECT_EQ(page->MgrInfo(), display->openerMgrInfo.get());
}

// An empty list and a refused one end alike: the management page takes the place of the list and
// inherits its changedFlag, so a change made there still reaches the original opener.
TEST_F(LowerLevelSchools, ACentreWithoutBranchesGivesWayToTheCentreManagement) {
    struct Case {
        const char* name;
        vqtest::CannedReply reply;
    } cases[] = {{"none", jsonReply(Branches({}))}, {"refused", jsonReply(R"({"result":1,"msg":"No."})")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", kBranchPath, c.reply);
        const int below = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
        ASSERT_NE(nullptr, openBranches());
        ASSERT_TRUE(harness.stepUntil([&] { return top<vqCentralSchoolMngScene>() != nullptr; }));
        EXPECT_EQ(&changed, top<vqCentralSchoolMngScene>()->changedFlag);
        EXPECT_EQ(below + 1, cocos2d::CCDirector::sharedDirector()->getSceneStackCount())
            << "the page was replaced, so back does not return to it";
        popAll();
    }
}

TEST_F(LowerLevelSchools, TheListIsAskedAgainOnReturnOnlyAfterADissolution) {
    server.on("POST", kBranchPath, jsonReply(Branches({School(502, "East", 4, 501), School(503, "Hill", 7, 501)})));
    server.on("POST", kUnbindPath, jsonReply(R"({"result":0})"));
    // A refused banner request does not keep the display from filling its rows, which the wait for
    // its cells below depends on.
    server.on("GET", kBannerPath, jsonReply(R"({"result":1})"));
    vqSchoolLowLevelShowScene* page = openBranches();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rows().size() == 2; }));
    // Both passes use the same list page. Going back without a dissolution comes first and must
    // leave the count of requests as it was; the second pass dissolves and must add exactly one.
    for (bool dissolve : {false, true}) {
        SCOPED_TRACE(dissolve);
        click(dynamic_cast<CLCBase*>(dynamic_cast<CLCBase*>(page->List()->GetItemAt(0))->FindByName("Button_71")));
        auto* display = top<vqSchoolCenterShowScene>();
        ASSERT_NE(nullptr, display);
        ASSERT_TRUE(harness.stepUntil([&] { return display->List()->GetCellCount() > 0; }));
        const size_t asked = server.requestsTo(kBranchPath).size();
        if (dissolve) {
            click(dynamic_cast<CLCBase*>(named("Button_41")));
            // Despite its name, button_cancel is the button that confirms the dissolution;
            // button_cancel_0 is the one that cancels.
            click(dynamic_cast<CLCBase*>(named("button_cancel")));
            ASSERT_TRUE(harness.stepUntil([&] { return top<vqSchoolLowLevelShowScene>() == page; }));
        } else {
            click(dynamic_cast<CLCBase*>(named("Button_back")));
            harness.steps(2);
            ASSERT_EQ(page, top<vqSchoolLowLevelShowScene>());
        }
        if (dissolve) {
            EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kBranchPath).size() == asked + 1; }));
        }
        // A few more frames, so that an unwanted extra request would show up in the count.
        harness.steps(3);
        EXPECT_EQ(asked + (dissolve ? 1 : 0), server.requestsTo(kBranchPath).size());
    }
    EXPECT_TRUE(changed);
}

TEST_F(LowerLevelSchools, ABranchSeesItsCentreFirstWithTheBadgeThenTheOtherBranches) {
    session.schoolZoneId = 502;
    // The page is opened with id 0, as the centre is not known yet. It reads 502, finds the parent
    // 501, reads that school and then its branches. The list then starts with Main and its badge,
    // drops 502 as the own school and goes on with Hill.
    answerSchools({{"502", School(502, "East", 4, 501)}, {"501", School(501, "Main", 20)}});
    server.on("POST", kBranchPath, jsonReply(Branches({School(502, "East", 4, 501), School(503, "Hill", 7, 501)})));
    auto* page = push<vqSchoolLowLevelShowScene>(
        vqSchoolLowLevelShowScene::scene(nullptr, 0, vqSchoolLowLevelShowScene::kCentreOfBranch));
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return !page->Rows().empty(); }));
    EXPECT_EQ("502", server.requestsTo(kInfoPath).front().formValue("zone_id")) << "the own school first";
    EXPECT_EQ(501, page->SchoolId());
    EXPECT_EQ((std::vector<std::string>{"Main*", "Hill"}), RowNames(page));
    EXPECT_EQ("Centre and branches", dynamic_cast<CLCText*>(named("Label_6"))->text);
    EXPECT_FALSE(named("Label_15")->isVisible());
}

TEST_F(LowerLevelSchools, ASchoolNamingItselfAsItsCentreIsNotAskedAgain) {
    session.schoolZoneId = 502;
    // The parent equals the school itself, so there is no other school to read as a centre:
    // SchoolId stays 0 and no branches are requested, but the page still gets its rows.
    answerSchools({{"502", School(502, "East", 4, 502)}});
    auto* page = push<vqSchoolLowLevelShowScene>(
        vqSchoolLowLevelShowScene::scene(nullptr, 0, vqSchoolLowLevelShowScene::kCentreOfBranch));
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return !page->Rows().empty(); }));
    EXPECT_EQ(0, page->SchoolId());
    EXPECT_TRUE(server.requestsTo(kBranchPath).empty());
}

TEST_F(LowerLevelSchools, TheDisplayShowsItsRowsByModeAndRight) {
    server.on("GET", kBannerPath, jsonReply(R"({"result":0,"data":[]})"));
    // Panel_40 appears only where a centre looks at its branch with the right to manage. With
    // level 2, or seen from a branch, the same three rows remain.
    struct Case {
        int mode;
        int level;
        std::vector<std::string> rows;
        const char* title;
    } cases[] = {
        {vqSchoolCenterShowScene::kBranchOfCentre, 0, {"Image_21", "Panel_22", "Panel_25", "Panel_40"}, "Branch schools"},
        {vqSchoolCenterShowScene::kBranchOfCentre, 2, {"Image_21", "Panel_22", "Panel_25"}, "Branch schools"},
        {vqSchoolCenterShowScene::kSeenByBranch, 0, {"Image_21", "Panel_22", "Panel_25"}, "Our centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.level));
        setLevel(c.level);
        vqSchoolCenterShowScene* display = openDisplay(c.mode, Record(502, "East", 4));
        ASSERT_NE(nullptr, display);
        ASSERT_TRUE(harness.stepUntil([&] { return display->List()->GetCellCount() > 0; }));
        EXPECT_EQ(c.rows, RowsOf(display));
        EXPECT_EQ(c.title, display->TitleLabel()->text);
        EXPECT_EQ("East", dynamic_cast<CLCText*>(named("Label_23"))->text);
        EXPECT_EQ("4 people", dynamic_cast<CLCText*>(named("Label_93"))->text);
        popAll();
    }
}

TEST_F(LowerLevelSchools, ABannerPictureFadesInOverTheLayoutsPicture) {
    server.on("GET", kBannerPath, jsonReply(R"({"result":0,"data":[{"schzone_id":502,"img_name":"banner-502.png",
        "banner_url":"https://example.org/east"}]})"));
    vqSchoolCenterShowScene* display = openDisplay(vqSchoolCenterShowScene::kBranchOfCentre, Record(502, "East", 4));
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(harness.stepUntil([&] { return display->List()->GetCellCount() > 0; }));
    EXPECT_EQ("https://example.org/east", display->School()->bannerUrl);
    CLCImage* banner = display->BannerImage();
    EXPECT_EQ(banner, display->BannerOverlay()->getParent());
    // Fired by hand, so the fade starts at a known moment without waiting for a download.
    banner->event.Fire(CLCImage::kNodeEventBase + vqDownloadImageNode::kEventArrived, banner, nullptr);
    EXPECT_EQ(100, banner->getOpacity());
    EXPECT_EQ(255, display->BannerOverlay()->getOpacity());
    // Each step moves both values by one: the picture goes from 100 to 254, the overlay from 255
    // to 101. Two more steps end the fade, with the picture at 255 and the overlay set straight to
    // 0, where counting alone would have left it at 99.
    for (int i = 0; i < 154; ++i)
        display->fadeStep(vqSchoolBannerFade::kInterval);
    EXPECT_EQ(254, banner->getOpacity());
    EXPECT_EQ(101, display->BannerOverlay()->getOpacity());
    display->fadeStep(vqSchoolBannerFade::kInterval);
    display->fadeStep(vqSchoolBannerFade::kInterval);
    EXPECT_EQ(255, banner->getOpacity());
    EXPECT_EQ(0, display->BannerOverlay()->getOpacity());
    display->openBannerLink(banner, kTouchNodeBegan);
    EXPECT_TRUE(shell.uris.empty()) << "only a finished tap opens the link";
    display->openBannerLink(banner, kTouchNodeTapped);
    EXPECT_EQ(std::vector<std::string>{"https://example.org/east"}, shell.uris);
}

TEST_F(LowerLevelSchools, ASchoolWithoutABannerKeepsTheLayoutsPictureWithoutFade) {
    // The only entry is for school 999. Entries are matched by schzone_id, so 502 counts as having
    // no banner and its link stays empty.
    server.on("GET", kBannerPath, jsonReply(R"({"result":0,"data":[{"schzone_id":999,"img_name":"other.png"}]})"));
    vqSchoolCenterShowScene* display = openDisplay(vqSchoolCenterShowScene::kBranchOfCentre, Record(502, "East", 4));
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(harness.stepUntil([&] { return display->List()->GetCellCount() > 0; }));
    CLCImage* banner = display->BannerImage();
    EXPECT_FALSE(banner->event.Fire(CLCImage::kNodeEventBase + vqDownloadImageNode::kEventArrived, banner, nullptr));
    EXPECT_EQ(0, display->Fade().pictureOpacity) << "no fade starts";
    display->openBannerLink(banner, kTouchNodeTapped);
    EXPECT_TRUE(shell.uris.empty()) << "the layout's picture opens nothing";
}

TEST_F(LowerLevelSchools, TheDissolutionAsksFirstSendsOnceAndTellsARefusal) {
    server.on("GET", kBannerPath, jsonReply(R"({"result":1})"));
    // Held, so that the second confirmation below comes while the first request is unanswered.
    server.on("POST", kUnbindPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply answer = jsonReply(R"({"result":1,"msg":"No."})");
        answer.holdUntilReleased = true;
        return answer;
    });
    vqSchoolCenterShowScene* display = openDisplay(vqSchoolCenterShowScene::kBranchOfCentre, Record(503, "Hill", 7));
    ASSERT_NE(nullptr, display);
    ASSERT_TRUE(harness.stepUntil([&] { return display->List()->GetCellCount() == 4; }));
    click(dynamic_cast<CLCBase*>(named("Button_41")));
    ASSERT_NE(nullptr, display->Popup()->getParent());
    click(dynamic_cast<CLCBase*>(named("button_cancel_0")));
    EXPECT_EQ(nullptr, display->Popup()->getParent()) << "cancel only hides the confirmation";
    harness.steps(2);
    EXPECT_TRUE(server.requestsTo(kUnbindPath).empty());
    // The second pass opens the confirmation and confirms again; the request already under way
    // must keep it from sending another.
    for (int i = 0; i < 2; ++i) {
        click(dynamic_cast<CLCBase*>(named("Button_41")));
        click(dynamic_cast<CLCBase*>(named("button_cancel", display->Popup())));
    }
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "Not dissolved."; }));
    ASSERT_EQ(1u, server.requestsTo(kUnbindPath).size()) << "a dissolution on its way takes no second tap";
    EXPECT_EQ("501", server.requestsTo(kUnbindPath).back().formValue("center_zone_id"));
    EXPECT_EQ("503", server.requestsTo(kUnbindPath).back().formValue("zone_id"));
    // A refusal leaves everything as it was: the opener is told of no change and the display stays
    // on top.
    EXPECT_FALSE(changed);
    EXPECT_EQ(display, top<vqSchoolCenterShowScene>());
}

}  // namespace
