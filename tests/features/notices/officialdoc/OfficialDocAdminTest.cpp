/*
 * Walks through the screens that set an institution's document administrator and checks both the
 * requests they send and the widgets they show. A list of institutions leads to a manager for one
 * of them, and the manager to a choice of members; each screen is a scene on the director's stack
 * and is found again through that scene's user object. Canned replies and the privilege file must
 * be in place before the screen that needs them opens. Recorded requests pile up during a test, so
 * counts are totals for the test or differences from an earlier count.
 */
#include "features/notices/officialdoc/vqOfficialDocAdminList.h"
#include "features/notices/officialdoc/vqOfficialDocManagerScene.h"
#include "features/notices/officialdoc/vqOfficialDocUserSelectScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "testing/RecordingChat.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vqtest::FakeOfficialDocService;

// The same id as in the manager entries below, so a zone and members cached under it belong to the
// institution being managed.
constexpr int kSchool = 501;

// Splices the entries in as raw JSON, so a caller writes the commas between them and can also pass
// entries that are not objects.
std::string AdminReply(const std::string& data) {
    return R"({"result":0,"data":[)" + data + "]}";
}

class OfficialDocAdmins : public vqtest::OfficialDocFixture {
protected:
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before a screen can look for it.
    void writePrivileges(const std::string& text) {
        std::filesystem::create_directories(vqApp::GetUserShareDir());
        std::ofstream(std::filesystem::path(vqApp::GetUserShareDir()) / "organizeprivilegelist.json") << text;
    }
    std::vector<std::string> bodiesTo(const char* path) const {
        std::vector<std::string> bodies;
        for (const vqtest::RecordedRequest& request : docs.requestsTo(path))
            bodies.push_back(request.body);
        return bodies;
    }
    // Null when another kind of screen is on top, so it serves both as a lookup and as a condition
    // to wait on.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Returns once the list has no request pending, with one more frame for the rows to settle.
    // The EXPECT macros are used because the ASSERT ones cannot return from a function with a
    // result, so callers must test for null themselves.
    vqOfficialDocAdminList* openList() {
        vqOfficialDocAdminList* list = vqOfficialDocAdminList::create();
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        harness.director().pushScene(CEasyScene::SceneHolding(list));
        harness.step();
        EXPECT_TRUE(harness.stepUntil([&] { return list->GetPending() == 0; }));
        harness.step();
        return list;
    }
    static std::vector<std::string> rowTexts(vqOfficialDocAdminList* list) {
        std::vector<std::string> texts;
        for (CLCBase* row : rows(list->GetList()->listView)) {
            auto* state = dynamic_cast<CLCText*>(row->FindByName("Label_27_1"));
            // A row without the label still takes its place as "?", which keeps the texts lined up
            // with the row numbers.
            texts.push_back(state ? state->text : "?");
        }
        return texts;
    }
    // Opens the manager straight from an administrator entry, without a list beneath it. The cast
    // in running() gives null if something else ended up on top.
    vqOfficialDocManagerScene* openManager(const char* entry) {
        vqJson json;
        EXPECT_TRUE(json.parse(entry));
        cocos2d::CCScene* made = vqOfficialDocManagerScene::scene(&json);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        harness.step();
        return running<vqOfficialDocManagerScene>();
    }
    // The member scene the manager pushes once its members are read.
    vqOfficialDocUserSelectScene* chooseMembers(vqOfficialDocManagerScene* manager) {
        click(dynamic_cast<CLCBase*>(manager->GetActionRow()->FindByName("Button_151")));
        EXPECT_TRUE(harness.stepUntil([&] { return running<vqOfficialDocUserSelectScene>() != nullptr; }));
        harness.step();
        return running<vqOfficialDocUserSelectScene>();
    }
    // One flag per row in row order. A row that lacks the check button counts as off.
    static std::vector<bool> checks(vqOfficialDocUserSelectScene* select) {
        std::vector<bool> on;
        for (CLCBase* cell : rows(select->GetList()->listView)) {
            auto* check = dynamic_cast<CLCCheckButton*>(cell->FindByName("Choice"));
            on.push_back(check && check->checked);
        }
        return on;
    }
    static std::vector<CLCBase*> rows(CListView* list) { return vqtest::ListRows(list); }

    vqtest::RecordingChat chat;
    // Declared after chat because it is built from it; members are destroyed in reverse order, so
    // the registration goes first.
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
};

// The expected bodies fix the order too: bureaus, then the groups of the first bureau, then
// schools. In the first case that is 10 and 11, then 70 and 71, then 501.
TEST_F(OfficialDocAdmins, TheListAsksForTheAdministratorsOfEveryInstitutionTheUserAdministers) {
    struct Case {
        const char* name;
        const char* privileges;
        size_t groupRequests;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"two bureaus and a school", R"({"data":{"admins":{"bureaus":[10,11],"schools":[501]}}})", 1,
         R"([{"type":1,"id":10},{"type":1,"id":11},{"type":3,"id":70},{"type":3,"id":71},{"type":2,"id":501}])"},
        {"only schools", R"({"data":{"admins":{"schools":[501,502]}}})", 0,
         R"([{"type":2,"id":501},{"type":2,"id":502}])"},
        {"nothing to administer", R"({"data":{"admins":{}}})", 0, "[]"},
        {"not JSON", "admins", 0, "[]"},
        {"lists of texts", R"({"data":{"admins":{"bureaus":["10"],"schools":["x",502]}}})", 0,
         R"([{"type":2,"id":502}])"},
    };
    // Stays in force for the whole loop, yet groups 70 and 71 show up in the first case alone,
    // since the others have no usable bureau to ask about.
    docs.reply(FakeOfficialDocService::kGroups,
               FakeOfficialDocService::Institutions("group_infos", "group_id", {{70, "G70"}, {71, "G71"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps the requests of earlier cases, so each case is judged by how much the
        // counts grow.
        const size_t groupsBefore = docs.requestsTo(FakeOfficialDocService::kGroups).size();
        const size_t adminsBefore = bodiesTo(FakeOfficialDocService::kAdmins).size();
        writePrivileges(c.privileges);
        ASSERT_NE(openList(), nullptr);
        const std::vector<vqtest::RecordedRequest> groups = docs.requestsTo(FakeOfficialDocService::kGroups);
        ASSERT_EQ(groups.size() - groupsBefore, c.groupRequests);
        if (c.groupRequests) {
            EXPECT_EQ(groups.back().query, "inst_id=10&inst_type=1") << "the first bureau's groups only";
        }
        const std::vector<std::string> bodies = bodiesTo(FakeOfficialDocService::kAdmins);
        // Even with nothing to administer one request goes out, with an empty array as its body.
        ASSERT_EQ(bodies.size() - adminsBefore, 1u);
        EXPECT_EQ(bodies.back(), c.body);
        // Takes the list off the stack so that the next case opens a fresh one that reads the
        // newly written file.
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OfficialDocAdmins, RowsTellWhetherAnAdministratorIsSetAndComingBackAsksOnlyForTheAdministrators) {
    writePrivileges(R"({"data":{"admins":{"bureaus":[10],"schools":[501]}}})");
    docs.reply(FakeOfficialDocService::kGroups,
               FakeOfficialDocService::Institutions("group_infos", "group_id", {}));
    // Four entries make three rows: the bare 7 is skipped, and user ids 0 and -1 both read as not
    // set.
    docs.reply(FakeOfficialDocService::kAdmins,
               AdminReply(R"({"type":1,"id":10,"user_id":0},7,{"type":2,"id":501,"user_id":1002},)"
                          R"({"type":2,"id":502,"user_id":-1})"));
    vqOfficialDocAdminList* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowTexts(list), (std::vector<std::string>{"Not set", "Set", "Not set"}));

    // Row 1 is institution 501, because the skipped entry takes up no row number.
    ASSERT_TRUE(list->OpenRow(1));
    harness.step();
    vqOfficialDocManagerScene* manager = running<vqOfficialDocManagerScene>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetInstId(), 501);
    EXPECT_EQ(manager->GetInstType(), 2);
    EXPECT_EQ(manager->GetAdminUserId(), 1002);

    // Back, with the privileges gone and the platform failing: only the administrators are asked again,
    // and the list stays as it was.
    writePrivileges("{}");
    docs.reply(FakeOfficialDocService::kAdmins, "", 500);
    harness.director().popScene();
    // The second request has to be seen first. Nothing is pending right after the pop either, so
    // waiting on the pending count alone could end before the list has asked again.
    ASSERT_TRUE(harness.stepUntil([&] { return bodiesTo(FakeOfficialDocService::kAdmins).size() == 2; }));
    ASSERT_TRUE(harness.stepUntil([&] { return list->GetPending() == 0; }));
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kGroups).size(), 1u);
    // The body matches the first one although the file no longer names an institution, so the list
    // asks with what it gathered on opening.
    EXPECT_EQ(bodiesTo(FakeOfficialDocService::kAdmins)[1], bodiesTo(FakeOfficialDocService::kAdmins)[0]);
    EXPECT_EQ(rowTexts(list).size(), 3u);
}

// A user id of 0 leaves the action row alone in the list; a real one adds the administrator's row
// below it. The button keeps its name in both cases and changes its picture.
TEST_F(OfficialDocAdmins, TheManagerShowsTheAdministratorWithAChatOrOnlyTheSetButton) {
    vqOfficialDocManagerScene* none = openManager(R"({"type":2,"id":501,"user_id":0})");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(rows(none->GetList()->listView), std::vector<CLCBase*>{none->GetActionRow()});
    auto* set = dynamic_cast<CLCButton*>(none->GetActionRow()->FindByName("Button_151"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->normalImagePath, "ui/OfficialDoc/tjqx.png");
    harness.director().popScene();
    harness.step();

    vqOfficialDocManagerScene* held = openManager(R"({"type":2,"id":501,"user_id":1002})");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(rows(held->GetList()->listView),
              (std::vector<CLCBase*>{held->GetActionRow(), held->GetAdminRow()}));
    auto* change = dynamic_cast<CLCButton*>(held->GetActionRow()->FindByName("Button_151"));
    EXPECT_EQ(change->normalImagePath, "ui/OfficialDoc/xgqx.png");
    click(held->GetAdminRow()->FindByName("Button_911_0"));
    EXPECT_EQ(chat.userChats, std::vector<int>{1002});
    EXPECT_TRUE(dialogs.boxes.empty());
    // Without a chat service the tap says so.
    chat.starts = false;
    click(held->GetAdminRow()->FindByName("Button_911_0"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_officialdoc_admin_nochat"});
}

// No zone is added to the session here, so the members come from the service. Of the five entries
// the text id and the second 1003 are dropped, leaving rows for 1002, 1003 and 1001 in that order.
TEST_F(OfficialDocAdmins, ChoosingAnotherMemberSetsItOnTheServerAndTheManagerShowsIt) {
    docs.reply(FakeOfficialDocService::kMembers,
               R"({"result":0,"data":{"members":[{"user_id":1002},{"user_id":1003},{"user_id":"x"},)"
               R"({"user_id":1003},{"user_id":1001}]}})");
    vqOfficialDocManagerScene* manager = openManager(R"({"type":2,"id":501,"user_id":1002})");
    ASSERT_NE(manager, nullptr);
    vqOfficialDocUserSelectScene* select = chooseMembers(manager);
    ASSERT_NE(select, nullptr);
    const std::vector<vqtest::RecordedRequest> asked = docs.requestsTo(FakeOfficialDocService::kMembers);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].form,
              (vqtest::NameValues{{"group_id", "501"}, {"page_index", "0"}, {"page_size", "0"}}));
    EXPECT_EQ(checks(select), (std::vector<bool>{true, false, false}))
        << "each member once, the administrator on";

    // The administrator again: nothing is sent.
    select->Select(0);
    EXPECT_TRUE(docs.requestsTo(FakeOfficialDocService::kSetAdmin).empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_admin_ok");

    // A refused change puts the check back on the administrator; taps while it runs send nothing.
    docs.reply(FakeOfficialDocService::kSetAdmin, R"({"result":5,"msg":"no"})");
    // The second call comes while the first is still being sent, so it must be ignored rather than
    // queued; the count of one below proves it.
    select->Select(1);
    select->Select(2);
    ASSERT_TRUE(harness.stepUntil([&] { return !select->IsSending(); }));
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kSetAdmin).size(), 1u);
    EXPECT_EQ(checks(select), (std::vector<bool>{true, false, false}));

    docs.reply(FakeOfficialDocService::kSetAdmin, R"({"result":0})");
    // Boxes from the earlier choices would end the wait below at once, before the new reply is in.
    dialogs.boxes.clear();
    select->Select(2);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    // Row 2 is user 1001, the last of the three members left after the dropped entries.
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kSetAdmin).back().query,
              "inst_id=501&inst_type=2&user_id=1001");
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_admin_ok");
    // The answer to the box is what closes the member screen. The manager underneath must be the
    // same object as before, now holding the new administrator.
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    ASSERT_EQ(running<vqOfficialDocManagerScene>(), manager);
    EXPECT_EQ(manager->GetAdminUserId(), 1001);
    EXPECT_EQ(rows(manager->GetList()->listView).size(), 2u);
}

// Escape leaves each screen of the chain as its back button does, one screen at a time.
TEST_F(OfficialDocAdmins, TheBackKeyLeavesTheMembersTheManagerAndTheListInTurn) {
    // With the zone and its members cached, the member screen can open without a reply from the
    // service being set up.
    session.addZone(kSchool, 0);
    cacheMembers(kSchool, R"({"user_id":1001,"uname":"me"},{"user_id":7,"uname":"Zhao"})");
    // Remembered before anything is pushed, so the last back key can be shown to remove the list
    // and nothing below it.
    cocos2d::CCScene* below = harness.director().getRunningScene();
    vqOfficialDocAdminList* list = openList();
    ASSERT_NE(list, nullptr);
    vqOfficialDocManagerScene* manager = openManager(R"({"type":2,"id":501,"user_id":0})");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(chooseMembers(manager), nullptr);
    harness.backKey();
    harness.step();
    EXPECT_EQ(running<vqOfficialDocManagerScene>(), manager);
    harness.backKey();
    harness.step();
    EXPECT_EQ(running<vqOfficialDocAdminList>(), list);
    harness.backKey();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below);
}

// The counterpart of the member request above: a zone in the session with cached members is
// enough, and names come along with the ids. With user id 0 in the entry no row starts checked.
TEST_F(OfficialDocAdmins, MembersOfACachedZoneAreOfferedWithoutARequest) {
    session.addZone(kSchool, 0);
    cacheMembers(kSchool, R"({"user_id":1001,"uname":"me"},{"user_id":7,"uname":"Zhao"})");
    vqOfficialDocManagerScene* manager = openManager(R"({"type":2,"id":501,"user_id":0})");
    ASSERT_NE(manager, nullptr);
    vqOfficialDocUserSelectScene* select = chooseMembers(manager);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(docs.requestsTo(FakeOfficialDocService::kMembers).empty());
    ASSERT_EQ(manager->GetMembers().size(), 2u);
    EXPECT_EQ(manager->GetMembers()[1].name, "Zhao");
    EXPECT_EQ(checks(select), (std::vector<bool>{false, false}));
}

// Each choice starts from the zone's members alone, however often the user comes back to choose.
TEST_F(OfficialDocAdmins, ChoosingAgainOffersEachCachedMemberOnce) {
    session.addZone(kSchool, 0);
    cacheMembers(kSchool, R"({"user_id":1001,"uname":"me"},{"user_id":7,"uname":"Zhao"})");
    vqOfficialDocManagerScene* manager = openManager(R"({"type":2,"id":501,"user_id":0})");
    ASSERT_NE(manager, nullptr);
    // The second round is the one that matters: members added to those of the first would make
    // four rows instead of two.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("choice " + std::to_string(round));
        vqOfficialDocUserSelectScene* select = chooseMembers(manager);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(rows(select->GetList()->listView).size(), 2u);
        ASSERT_EQ(manager->GetMembers().size(), 2u);
        harness.backKey();
        harness.step();
        ASSERT_EQ(running<vqOfficialDocManagerScene>(), manager);
    }
}

}  // namespace
