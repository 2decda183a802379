/*
 * Sends UserInfo calls from a page and compares the JSON answers about the signed-in user, powers,
 * nicknames and logos. Each test first fills the recorded session or name store that the module
 * reads, then makes the call. Most answers are the return value of the call. A name look-up with
 * "wait" returns an empty text instead and answers its callback later, in a frame or when the
 * fetched name arrives.
 */
#include "base/vqJson.h"
#include "browser/modules/vqExportJSUserInfo.h"
#include "tests/browser/BridgePageFixture.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Text that does not parse is reported as a failure but does not stop the test, so the caller
// still gets an object to look into.
std::unique_ptr<vqJson> parsed(const std::string& text) {
    std::unique_ptr<vqJson> json(new vqJson());
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Joins the keys in the order they are stored, so a comparison also fixes the order of members:
// {"a":1,"b":2} gives "a,b". A null object gives an empty text.
std::string keysOf(vqJson* object) {
    std::string keys;
    for (int index = 0; vqJsonNode* node = object ? object->getNodeAt(index) : nullptr; ++index)
        keys += std::string(keys.empty() ? "" : ",") + node->key;
    return keys;
}

// An absent member reads "(none)", which keeps it apart from a member that is there but empty,
// such as "[]".
std::string member(vqJson* object, const char* key) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    return node ? node->toString() : "(none)";
}

// Every zone belongs to school 900 and is named after its id, so zone(5001, ...) shows up in
// answers as "Zone 5001".
vqSessionZone zone(int id, int type, int grade, int stageBit, int eduRole = 0, int parentId = 0) {
    vqSessionZone record;
    record.id = id;
    record.parentId = parentId;
    record.schoolId = 900;
    record.type = type;
    record.eduRole = eduRole;
    record.gradeNo = grade;
    record.stageBit = stageBit;
    record.sixYear = true;
    record.name = "Zone " + std::to_string(id);
    return record;
}

class UserInfoModule : public vqtest::BridgePageFixture {
protected:
    UserInfoModule() {
        session.user.userId = 4242;
        session.user.userName = "teacher.wang";
        session.user.nickname = "Wang";
        session.user.userType = 1;
        session.user.token = "login-token";
    }
    vqtest::RecordingSessionInfo session;
    vqtest::RecordingNames names;
};

TEST_F(UserInfoModule, TheSignedInUserIsDescribedOnlyToItselfAndNobodyWhenNobodyIsSignedIn) {
    session.zones = {zone(5001, 201, 3, 2, 0x20)};
    session.school = zone(900, 103, 0, 0);
    // No id, id 0 and the user's own id must all give the same full answer, the login token
    // included.
    for (const char* params : {"{}", R"({"userid":0})", R"({"userid":4242})"}) {
        std::unique_ptr<vqJson> answer = parsed(call("UserInfo", "getUserInfo", params));
        EXPECT_EQ(keysOf(answer.get()), "result,msg,info,classes,groups,userrole,school,sys,setting") << params;
        EXPECT_EQ(keysOf(answer->getObject("info", false)),
                  "userid,username,nickname,gender,exper,rank,birthday,gold,vexcoin,sign,token,bindwx,wxaccount,"
                  "stage,stages");
        EXPECT_STREQ(answer->getChildString("info", "token", ""), "login-token");
        EXPECT_EQ(member(answer.get(), "classes"),
                  R"([{"id":5001,"schoolid":900,"name":"Zone 5001","stage":2,"gradeno":3,"bsixyear":true,"master":true}])");
    }
    // Any id but the user's own is refused, even one that differs by 1.
    EXPECT_EQ(call("UserInfo", "getUserInfo", R"({"userid":4243})"), R"({"result":1,"msg":"denied"})");
    // Signed out, the answer is an empty text and not JSON, so it is compared directly and not
    // passed to parsed().
    session.signedIn = false;
    EXPECT_EQ(call("UserInfo", "getUserInfo", "{}"), "");
}

TEST_F(UserInfoModule, RolesAndStagesFollowTheUserTypeTheClassesAndTheChildren) {
    struct Case {
        const char* what;
        int userType;
        std::vector<vqSessionZone> zones;
        std::vector<vqSessionFriend> friends;
        // Stage bits to fall back on when the zones give no stage.
        int defaultMask;
        int role;
        std::string stages;
        std::string children;
    };
    // Stages follow the order of the zones: in the last row bit 16 gives 4 and then bit 4 gives 3,
    // while the default mask 2 is ignored. In the row without classes the mask 2 | 16 gives [2,4].
    // A child is a friend entry with 201 as its third value, so user 78 is left out. Its stage,
    // grade and school come from the zone with the same id; zone 6000 is not in the session, so
    // that child has only three members.
    const Case cases[] = {
        {"a teacher in a class", 1, {zone(5001, 201, 3, 2)}, {}, 0, 8, "[2]", "(none)"},
        {"a pupil in a class", 3, {zone(5001, 201, 3, 2)}, {}, 0, 1, "[2]", "(none)"},
        {"a parent with a child in a class", 2, {zone(5001, 201, 7, 4)},
         {{5001, 77, 201, "pupil01", ""}, {5001, 78, 1, "friend", ""}}, 0, 3, "[3]",
         R"([{"userid":77,"classid":5001,"name":"pupil01","stage":3,"gradeno":7,"bsixyear":true,"schoolid":900}])"},
        {"a child's remark names it", 2, {}, {{6000, 77, 201, "pupil01", "My son"}}, 0, 2, "[]",
         R"([{"userid":77,"classid":6000,"name":"My son"}])"},
        {"no classes take the default stages", 4, {zone(300, 103, 0, 0)}, {}, 2 | 16, 4, "[2,4]", "(none)"},
        {"graded organisation groups give stages", 1, {zone(610, 610, 10, 16), zone(5001, 201, 8, 4)}, {}, 2, 8,
         "[4,3]", "(none)"},
    };
    // Every session field that the rows vary is set again here, so no row depends on the one
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.user.userType = c.userType;
        session.zones = c.zones;
        session.friends = c.friends;
        session.defaultStageMask = c.defaultMask;
        std::unique_ptr<vqJson> answer = parsed(call("UserInfo", "getUserInfo", "{}"));
        EXPECT_EQ(answer->getInt("userrole", -1), c.role);
        EXPECT_EQ(member(answer->getObject("info", false), "stages"), c.stages);
        EXPECT_EQ(member(answer.get(), "children"), c.children);
    }
}

TEST_F(UserInfoModule, StageNumbersComeInTheirOwnOrderWithoutRepeats) {
    // The list starts with 3, which is what bit 4 stands for, so that stage is not added again.
    // The others are appended behind it, and not by size: 6 comes before 4.
    std::vector<int> stages{3};
    EXPECT_EQ(vqExportJSUserInfo::GetStagesOfMask(1 | 4 | 8 | 16 | 32, &stages), 8);
    EXPECT_EQ(stages, (std::vector<int>{3, 1, 6, 4, 8}));
    // The list may be null when only the returned number is wanted.
    EXPECT_EQ(vqExportJSUserInfo::GetStagesOfMask(0, nullptr), 0);
    // Bit 64 adds nothing, so the result is the same 2 that bit 2 gives alone.
    EXPECT_EQ(vqExportJSUserInfo::GetStagesOfMask(2 | 64, nullptr), 2);
}

TEST_F(UserInfoModule, PowersAreReportedByKindAndOnlyTheAppsOwnWhenAsked) {
    // The app's own power is an area. The organisation's powers come in three groups, which end up
    // in the area, bureau and school lists in that order.
    session.appPowers[1044] = {110000};
    session.organisePowers[1044] = {{120000}, {31}, {900}};
    // With onlyinner the organisation's 120000 is missing from the areas, and the bureau and
    // school lists are left out altogether.
    EXPECT_EQ(call("UserInfo", "getPrivilegeInfo", R"({"appid":1044,"onlyinner":true})"),
              R"({"result":0,"msg":"success","onlyinner":true,"arealist":[110000]})");
    EXPECT_EQ(call("UserInfo", "getPrivilegeInfo", R"({"appid":1044})"),
              R"({"result":0,"msg":"success","onlyinner":false,"arealist":[110000,120000],"bureauslist":[31],"schoollist":[900]})");
    EXPECT_EQ(call("UserInfo", "getPrivilegeInfo", R"({"appid":7})"), R"({"result":1,"msg":"denied"})");
    EXPECT_EQ(call("UserInfo", "getPrivilegeInfo", "null"), R"({"result":1,"msg":"denied"})");
}

TEST_F(UserInfoModule, NamesAnswerAtOnceFromTheCacheAndMissingOnesAreFetchedForLater) {
    // The key holds the id and whether it is a group, so a class and a user with the same number
    // stay apart.
    names.names[vqtest::RecordingNames::Key(10, true)] = "Class 10";
    names.names[vqtest::RecordingNames::Key(20, false)] = "Li";
    // Groups are listed before users, each in the order asked for. Unknown names are sent as empty
    // texts so that no id drops out of the answer. Only 3000 is fetched: 10 and 20 have names, and
    // 0 is never asked for.
    EXPECT_EQ(call("UserInfo", "getUserNickname", R"({"groups":[10],"users":[20,3000,0]})"),
              R"({"result":0,"msg":"success!","names":[{"userid":10,"nickname":"Class 10"},{"userid":20,"nickname":"Li"},{"userid":3000,"nickname":""},{"userid":0,"nickname":""}]})");
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_EQ(names.fetches[0].id, 3000);
    EXPECT_FALSE(names.fetches[0].isGroup);
    EXPECT_EQ(call("UserInfo", "getUserNickname", "{}"), R"({"result":0,"msg":"success!"})");
    EXPECT_EQ(call("UserInfo", "getUserNickname", "null"), R"({"result":1,"msg":"invalid params!"})");
    // Lists of the wrong type count as absent, not as an error, and the answer then has no names
    // member. Only params that are null are refused.
    EXPECT_EQ(call("UserInfo", "getUserNickname", R"({"groups":"10","users":{"a":1}})"),
              R"({"result":0,"msg":"success!"})");
}

TEST_F(UserInfoModule, AWaitingNameLookUpAnswersOnceEveryNameIsThere) {
    // User 1234567 has both a name and an update time, so nothing is left to wait for.
    names.updateTimes[1234567] = 1700000000;
    names.names[vqtest::RecordingNames::Key(1234567, false)] = "Zhao";
    names.names[vqtest::RecordingNames::Key(10, true)] = "Class 10";
    // User 5 has no name, yet it does not hold the answer back and is reported with an empty one.
    EXPECT_EQ(call("UserInfo", "getUserNickname", R"({"users":[5,1234567],"wait":1})", "w1"), "");
    nextFrame();
    ASSERT_EQ(answersTo("w1").size(), 1u);
    EXPECT_EQ(answersTo("w1")[0],
              R"({"code":0,"msg":"success!","names":[{"userid":5,"nickname":""},{"userid":1234567,"nickname":"Zhao"}]})");

    call("UserInfo", "getUserNickname", R"({"groups":[10],"users":[20],"wait":1})", "w2");
    call("UserInfo", "getUserNickname", R"({"groups":[],"users":[],"wait":1})", "w3");
    nextFrame();
    EXPECT_EQ(answersTo("w2")[0],
              R"({"code":0,"msg":"success!","names":[{"userid":10,"nickname":"Class 10"},{"userid":20,"nickname":""}]})");
    EXPECT_EQ(answersTo("w3")[0], R"({"code":0,"msg":"success!"})");

    // Names sent without a stored profile were asked for again; this one waits for its own request.
    names.fetches.clear();
    call("UserInfo", "getUserNickname", R"({"users":[4000],"wait":1})", "w4");
    nextFrame();
    EXPECT_TRUE(answersTo("w4").empty());
    ASSERT_EQ(names.fetches.size(), 1u);
    // The arriving name completes the answer by itself, with no further frame in between.
    names.AnswerFetch(true, "Sun");
    ASSERT_EQ(answersTo("w4").size(), 1u);
    EXPECT_EQ(answersTo("w4")[0], R"({"code":0,"msg":"success!","names":[{"userid":4000,"nickname":"Sun"}]})");
}

TEST_F(UserInfoModule, ANameThatArrivesAfterThePageClosedIsDropped) {
    call("UserInfo", "getUserNickname", R"({"users":[4000],"wait":1})", "w1");
    nextFrame();
    ASSERT_EQ(names.fetches.size(), 1u);
    // The id is read while the web view is still open, because the context must not be used once
    // it is closed.
    const int64_t id = context->GetBrowserId();
    manager.CloseWebView(id);
    nextFrame();
    names.AnswerFetch(true, "Sun");
    EXPECT_TRUE(windows.windows[id].pageTexts.empty());
}

TEST_F(UserInfoModule, ALogoIsAskedForOnlyWithAKnownKindAndAnId) {
    // The rows cover an absent type, types outside the known range (3 and -1), a type given as
    // text, an id that is 0 or absent, and null params.
    for (const char* params : {"{}", R"({"type":3,"userid":5})", R"({"type":-1,"userid":5})", R"({"type":0,"userid":0})",
                               R"({"type":"0","userid":5})", R"({"type":0})", "null"})
        EXPECT_EQ(call("UserInfo", "getUserLogo", params), R"({"result":1,"msg":"invalid params!"})") << params;
}

}  // namespace
