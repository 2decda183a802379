/*
 * Signs a test user in against a loopback HTTP server and gives each test an emptied document
 * store. The constructor wires the session host's callbacks and empties the store, SetUp makes the
 * groups folder and then signs in, and the destructor empties the store again. The fake document
 * service answers on the same server that holds the zones' member routes. The helpers put members
 * and drafts on disk, so a test calls them before the screen that is to read them opens.
 */
#pragma once

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppFolders.h"
#include "app/common/vqSessionStoreHost.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeOfficialDocService.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace vqtest {

inline constexpr int kDocUser = 1001;

// Some tests compare these as shown text: officialdoc_detail_transfer stands before the title in
// "[Passed on] Doc 3", and officialdoc_main_cantread is the "No institution" label. A changed
// wording needs the same change in those expectations.
inline constexpr const char* kOfficialDocTexts =
    R"js({"RscStrings":{"officialdoc_detail_transfer":"[Passed on] ","officialdoc_detail_forward":"[Fwd] ",)js"
    R"js("officialdoc_detail_oriforward":"[Fwd+] ","common_zhishu":"direct",)js"
    R"js("officialdoc_main_cantread":"No institution","officialdoc_main_receiveempty":"Nothing received",)js"
    R"js("officialdoc_main_sentempty":"Nothing sent","officialdoc_main_draftempty":"No drafts",)js"
    R"js("officialdoc_main_attach":"%d attachments","officialdoc_sender":"From:",)js"
    R"js("officialdoc_receiver":"To:","officialdoc_reader":"Readers:",)js"
    R"js("officialdoc_detail_signcount":"%d signed, %d not yet","officialdoc_detail_readcount":"%d read, %d not yet",)js"
    R"js("officialdoc_detail_attachcount":"%d attachments","officialdoc_detail_signed":"Signed",)js"
    R"js("officialdoc_sign_notsigned":"Not signed (%d)","officialdoc_sign_signed":"Signed (%d)",)js"
    R"js("officialdoc_sign_notread":"Not read (%d)","officialdoc_sign_read":"Read (%d)",)js"
    R"js("officialdoc_sign_nounsigned":"All signed","officialdoc_sign_nosigned":"None signed",)js"
    R"js("officialdoc_sign_nounread":"All read","officialdoc_sign_noread":"None read",)js"
    R"js("officialdoc_admin_set":"Set","officialdoc_admin_noset":"Not set"},)js"
    R"js("MsgStrings":{"msg_officialdoc_noreceiver":"No receivers","msg_officialdoc_main_nomember":"No members",)js"
    R"js("msg_officialdoc_main_deldraft":"Delete the draft?"}})js";

// A signed-in user whose zones read their members from the loopback server, with the official-document
// store emptied before and after each test (it lives for the process).
class OfficialDocFixture : public SignedInScreenFixture {
protected:
    OfficialDocFixture() {
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return kDocUser; };
        // Looked up at each call rather than captured, so it gives null while no service is
        // registered and the current one after that.
        host->apiClient = [] { return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr; };
        session.host = host;
        resetStore();
    }
    ~OfficialDocFixture() override { resetStore(); }
    void SetUp() override {
        // cacheMembers writes into this folder, and an ofstream does not create missing
        // directories.
        std::filesystem::create_directories(groups);
        // A fatal failure inside the helper returns from the helper only; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, SessionUser::teacher(kDocUser), kOfficialDocTexts));
    }
    static void resetStore() {
        vqOfficialDocData* store = vqOfficialDocData::getInstance();
        // The lists and the kind are reset besides clear(), so the outcome does not hang on which
        // fields clear() covers.
        store->clear();
        store->bureaus.clear();
        store->schools.clear();
        store->setInstitutionKind(0);
    }
    std::filesystem::path draftPath() const {
        return std::filesystem::path(vqApp::GetUserShareDir()) / "offdocdraft.dat";
    }
    std::string draftText() const { return fileText(draftPath()); }
    // A file that cannot be opened reads as an empty string, not as a failure.
    static std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeDrafts(const std::string& text) const {
        std::filesystem::create_directories(draftPath().parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when the
        // method returns.
        std::ofstream(draftPath()) << text;
    }
    // The zone's members as the member list sends them, cached for the zone.
    void cacheMembers(int zoneId, const std::string& members) {
        std::ofstream(groups / (std::to_string(zoneId) + ".json"))
            << R"({"Version":0,"result":0,"zm":[)" + members + "]}";
    }

    // Declaration order matters: docs is built on server and namesRegistered on names, and
    // destruction runs in reverse, so each user goes before what it uses.
    FakeHttpServer server;
    FakeOfficialDocService docs{server};
    RecordingNames names;
    ScopedService<vqNameServices> namesRegistered{names};
    TestAppBase app;
    std::filesystem::path groups = harness.home().dataRoot() / "groups";
};

}  // namespace vqtest
