/*
 * Checks what the class-space requests post to a loopback HTTP server, and the text shown for a
 * zone without a name. The fixture signs in a teacher with id 1001 and gives the session a host
 * whose group folder lies under the test's data root, so member lists come from files the test
 * writes. The request test registers a reply for a path, sends, then steps the harness until the
 * server has recorded the form. The naming test adds a zone to the session, writes its JSON file
 * and only then asks for the text.
 */
#include "app/public/CGroupInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/common/vqSessionStoreHost.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the file service is sent, as the loopback server records it.
class ClassSpaceFileService : public vqtest::SignedInScreenFixture {
protected:
    ClassSpaceFileService() {
        auto host = std::make_shared<vqSessionStoreHost>();
        // Member initialisers run before this body, so groups already holds its path. The lambda
        // below takes its own copy of the text and so does not depend on the fixture staying
        // alive.
        const std::string folder = groups.string() + "/";
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return 1001; };
        // Looked up on each call, because the constructor runs before SetUp starts the
        // application; without a service the host hands out null.
        host->apiClient = [] { return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr; };
        session.host = host;
    }
    void SetUp() override {
        std::filesystem::create_directories(groups);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001)));
    }
    // The form fields of the one request sent to the path, in order.
    vqtest::NameValues sentTo(const std::string& path) {
        // The request arrives while the harness steps. After a failed wait the method returns an
        // empty list instead of calling front() on an empty vector, and the caller's comparison
        // then fails too.
        EXPECT_TRUE(harness.stepUntil([&] { return !server.requestsTo(path).empty(); })) << path;
        const auto requests = server.requestsTo(path);
        EXPECT_EQ(1u, requests.size()) << path;
        return requests.empty() ? vqtest::NameValues{} : requests.front().form;
    }

    // Outlives the application object, which lets go of the replies still owed to it.
    cocos2d::CCObject receiver;
    vqtest::FakeHttpServer server;
    // Destroyed before the server, since members go in reverse order of declaration.
    vqtest::TestAppBase app;
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
};

TEST_F(ClassSpaceFileService, EachPostSendsItsFieldsInTheServicesOrder) {
    const vqClassSpaceRequests::Target to{&receiver, nullptr, nullptr};
    const std::string search = "plan";
    // SetRole takes the mask as a number and posts it in decimal: 0x70107 is 7 * 65536 + 263 =
    // 459015. The user_role field is not among its arguments; the request adds it.
    struct Case {
        const char* path;
        std::function<bool()> send;
        vqtest::NameValues fields;
    } cases[] = {
        {"/rest/skydrive/getrsc.ashx",
         [&] { return vqClassSpaceRequests::ListFolder(to, 601, &search, 3, 5); },
         {{"zone_id", "601"}, {"res_name", "plan"}, {"role", "3"}, {"folder_id", "5"}}},
        {"/rest/skydrive/addfolder.ashx",
         [&] { return vqClassSpaceRequests::AddFolder(to, 601, 5, "New"); },
         {{"zone_id", "601"}, {"pfolder", "5"}, {"folder_name", "New"}}},
        {"/rest/skydrive/modifyfolder.ashx",
         [&] { return vqClassSpaceRequests::RenameFolder(to, 601, 5, "Maths & more"); },
         {{"zone_id", "601"}, {"folder_id", "5"}, {"folder_name", "Maths & more"}}},
        {"/rest/skydrive/modifyrsc.ashx",
         [&] { return vqClassSpaceRequests::RenameFile(to, 601, "r1", "notes.doc", 5); },
         {{"zone_id", "601"}, {"res_id", "r1"}, {"res_name", "notes.doc"}, {"folder_id", "5"}}},
        {"/rest/skydrive/removersc.ashx",
         [&] {
             return vqClassSpaceRequests::Remove(to, 601, 5, {7, 8}, {"r1"});
         },
         {{"zone_id", "601"}, {"folder", "5"}, {"folders", "7|8"}, {"rscs", "r1"}}},
        {"/rest/skydrive/moversc.ashx",
         [&] {
             // With no folders to move, the folders field is left out of the form altogether, not
             // sent empty.
             return vqClassSpaceRequests::Move(to, 601, 9, 5, {}, {"r1", "r2"});
         },
         {{"zone_id", "601"}, {"target", "9"}, {"folder_id", "5"}, {"rscs", "r1|r2"}}},
        {"/rest/skydrive/setrole.ashx",
         [&] { return vqClassSpaceRequests::SetRole(to, 601, 5, 0x70107, "r1", 2); },
         {{"zone_id", "601"},
          {"folder_id", "5"},
          {"user_role", "1"},
          {"role", "459015"},
          {"obj_id", "r1"},
          {"type", "2"}}},
        {"/rest/skydrive/addrsc.ashx",
         [&] { return vqClassSpaceRequests::AddResource(to, 601, 5, "r3", "a.txt"); },
         {{"zone_id", "601"}, {"folder_id", "5"}, {"res_id", "r3"}, {"res_name", "a.txt"}}},
        {"/rest/skydrive/recorddl.ashx",
         [&] { return vqClassSpaceRequests::RecordDownload(to, "r1"); },
         {{"rscs", "r1"}}},
    };
    // Each case has its own path, so sentTo can insist on exactly one request although the server
    // keeps the earlier ones.
    for (const Case& c : cases) {
        server.on("POST", c.path, vqtest::jsonReply(R"({"result":0})"));
        ASSERT_TRUE(c.send()) << c.path;
        EXPECT_EQ(c.fields, sentTo(c.path)) << c.path;
    }
}

TEST_F(ClassSpaceFileService, ANamelessZoneIsNamedByItsMembersCutPastSixtyFourBytes) {
    // Members of the first zone carry both uname and c_uname, and c_uname is the one shown.
    struct Case {
        int zoneId;
        std::string members;
        std::string shown;
    } cases[] = {
        {701, R"({"user_id":7,"uname":"u7","c_uname":"A"},{"user_id":8,"uname":"u8","c_uname":"B"})", "A,B"},
        // 30 + 1 + 30 bytes fit; the third name passes 64 and is the last one shown.
        {702,
         R"({"user_id":7,"c_uname":")" + std::string(30, 'a') + R"("},{"user_id":8,"c_uname":")" +
             std::string(30, 'b') + R"("},{"user_id":9,"c_uname":"ccc"},{"user_id":10,"c_uname":"ddd"})",
         std::string(30, 'a') + "," + std::string(30, 'b') + ",ccc..."},
    };
    for (const Case& c : cases) {
        session.addZone(c.zoneId, 201);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the next line reads it.
        std::ofstream(groups / (std::to_string(c.zoneId) + ".json"))
            << R"({"Version":0,"result":0,"zm":[)" + c.members + "]}";
        EXPECT_EQ(c.shown, GetZoneNameOrMembers(session.findZone(c.zoneId))) << c.zoneId;
    }
    CGroupInfo* named = session.addZone(703, 201);
    // A zone's own name wins over its members and loses the blanks around it.
    named->m_strZoneName = " Class 3 ";
    EXPECT_EQ("Class 3", GetZoneNameOrMembers(named));
    EXPECT_EQ("", GetZoneNameOrMembers(nullptr));
}

}  // namespace
