/*
 * Checks who may do what with homework, for a signed-in teacher whose zones, member lists and
 * powers each test sets up. The class teacher answer comes from the zones and the lobby power, the
 * head teacher answer from a zone's member list, and the wider powers from the recorded app and
 * organisation lists. Member lists come from a file in the group folder or, failing that, from the
 * loopback server, so a test must write the file before anything asks for the members.
 */
#include "features/homework/record/vqHomeworkPermissions.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/common/vqSessionStoreHost.h"
#include "runtime/vqSessionInfoServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 1001;
constexpr int kClassForm = 201;
constexpr int kSchoolForm = 103;

vqtest::CannedReply Json(const std::string& body) {
    vqtest::CannedReply reply;
    reply.body = body;
    reply.contentType = "application/json";
    return reply;
}

// A teacher signed in with zones the test adds; zones keep their member lists in a group folder and ask
// the loopback server for them.
class HomeworkPermissions : public vqtest::SignedInScreenFixture {
protected:
    // The body runs after all members are set, so groups already has its path, and before SetUp
    // signs in, so the session finds its host in place. The folder is captured by value; the API
    // client is looked up on each call because it does not exist until the app has started.
    HomeworkPermissions() {
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return kMe; };
        host->apiClient = [] { return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr; };
        session.host = host;
    }
    void SetUp() override {
        // The folder has to exist before cacheMembers writes to it, as an ofstream creates files
        // but no directories.
        std::filesystem::create_directories(groups);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe)));
    }
    CGroupInfo* zone(int id, int form, int eduRole = 0) {
        CGroupInfo* added = session.addZone(id, form);
        added->m_nEduRole = eduRole;
        return added;
    }
    // Releases the zones before dropping the pointers, so that a case in a loop starts without the
    // zones of the case before.
    void clearZones() {
        for (CGroupInfo* added : session.zones)
            added->release();
        session.zones.clear();
    }
    // User 7 has role 32, which is 0x20, in every list. A check that took any member's role
    // instead of the signed-in user's would therefore answer true for a plain teacher as well.
    static std::string Members(int myEduRole) {
        return R"({"Version":0,"result":0,"zm":[{"user_id":7,"edu_role":32},{"user_id":1001,"edu_role":)" +
               std::to_string(myEduRole) + "}]}";
    }
    void cacheMembers(int zoneId, int myEduRole) {
        std::ofstream(groups / (std::to_string(zoneId) + ".json")) << Members(myEduRole);
    }
    // Counts requests by exact path and paging query, so other requests to the same server do not
    // disturb the number.
    size_t memberReads(int zoneId) {
        size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == "/rest/zone/" + std::to_string(zoneId) + "/all" &&
                     request.query == "page=1&page_size=1000";
        return count;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingSessionInfo info;
    // Declared after info because it registers that object, and so it is also destroyed first,
    // while info still exists.
    vqtest::ScopedService<vqSessionInfoServices> infoRegistered{info};
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
};

TEST_F(HomeworkPermissions, ClassTeacherByClassRoleOrLobbyPower) {
    struct Case {
        const char* name;
        int form;
        int eduRole;
        bool lobbyPower;
        bool expected;
    };
    // A role or the lobby power counts only together with a class zone: 0x10 gives true in a class
    // and false in a school, and the lobby power alone in a school gives false.
    const Case cases[] = {
        {"teacher of a class", kClassForm, 0x10, false, true},
        {"head teacher of a class", kClassForm, 0x20, false, true},
        {"pupil role in a class", kClassForm, 0x01, false, false},
        {"lobby power in a class", kClassForm, 0, true, true},
        {"teacher of a school only", kSchoolForm, 0x10, false, false},
        {"lobby power without a class", kSchoolForm, 0, true, false},
    };
    // Each case gets a zone id of its own, from 501 up, so no case can meet state kept under an
    // earlier id.
    int id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearZones();
        zone(++id, c.form, c.eduRole);
        session.globalLobbyPower = c.lobbyPower;
        EXPECT_EQ(IsHomeworkClassTeacher(), c.expected);
    }
}

TEST_F(HomeworkPermissions, HeadTeacherFromTheMembersOfAClass) {
    // Zone 601 has a head teacher list on disk but is not among the zones until later, so the
    // first answer rests on 602 alone and must be false.
    cacheMembers(601, 0x20);
    cacheMembers(602, 0x10);
    zone(602, kClassForm);
    EXPECT_FALSE(IsHomeworkHeadTeacher()) << "a plain teacher of the class";
    cacheMembers(700, 0x20);
    zone(700, kSchoolForm);
    EXPECT_FALSE(IsHomeworkHeadTeacher()) << "head of a zone that is no class";
    zone(601, kClassForm);
    EXPECT_TRUE(IsHomeworkHeadTeacher());
    EXPECT_EQ(server.requests().size(), 0u) << "every list came from its cache";
}

TEST_F(HomeworkPermissions, MembersNeverAskedForAreAskedForOnceAndCountWhenTheyArrive) {
    server.on("GET", "/rest/zone/601/all", Json(Members(0x20)));
    zone(601, kClassForm);
    // The question does not wait for the reply: it starts the read and answers false for now.
    // Asking again meanwhile must not send a second request, which the count of 1 confirms.
    EXPECT_FALSE(IsHomeworkHeadTeacher()) << "the members are on their way";
    EXPECT_FALSE(IsHomeworkHeadTeacher()) << "still on their way";
    ASSERT_TRUE(harness.stepUntil([&] { return session.findZone(601)->MembersLoaded(); }));
    EXPECT_EQ(memberReads(601), 1u);
    EXPECT_TRUE(IsHomeworkHeadTeacher());
    // Once loaded, the list answers from memory, so the count stays at 1.
    EXPECT_EQ(memberReads(601), 1u);
}

TEST_F(HomeworkPermissions, PowersFromAppAndOrganisationLists) {
    struct Case {
        const char* name;
        std::vector<int> appAreas;
        bool organisation;
        vqSessionPowerZones organised;
        bool all, any, bureau, school;
    };
    // The first area decides about the whole country: {0, 44} gives power over all, {44, 0} only
    // some power. App areas come ahead of the organisation's, so 44 from the app followed by 0
    // from the organisation is not power over all either. Bureau and school grants set their own
    // answers and leave the other three false.
    const Case cases[] = {
        {"no power", {}, false, {}, false, false, false, false},
        {"app power over the country", {0, 44}, false, {}, true, true, false, false},
        {"app power over one area", {44, 0}, false, {}, false, true, false, false},
        {"organisation over the country", {}, true, {{0}, {}, {}}, true, true, false, false},
        {"app area first, organisation's country after", {44}, true, {{0}, {}, {}}, false, true, false, false},
        {"organisation grants bureaus", {}, true, {{}, {9}, {}}, false, false, true, false},
        {"organisation grants schools", {}, true, {{}, {}, {501, 502}}, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info.appPowers.clear();
        info.organisePowers.clear();
        if (!c.appAreas.empty())
            info.appPowers[1146] = c.appAreas;
        if (c.organisation)
            info.organisePowers[1146] = c.organised;
        // A country-wide power under another key is present in every case and must not count; the
        // case without power would otherwise answer true.
        info.appPowers[11] = {0};
        EXPECT_EQ(HasHomeworkPowerAll(), c.all);
        EXPECT_EQ(HasHomeworkPower(), c.any);
        EXPECT_EQ(HasHomeworkBureauPower(), c.bureau);
        EXPECT_EQ(HasHomeworkSchoolPower(), c.school);
    }
}

}  // namespace
