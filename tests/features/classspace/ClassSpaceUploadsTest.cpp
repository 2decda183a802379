/*
 * Exercises the upload side of the transfer manager from start to registration. A test puts a file
 * into the resource cache, hands its record to the manager, and waits until the bytes are in the
 * object store and the platform server has answered the registration. Results are read from three
 * places: the manager's records, the stored object and the transfer file on disk. The background
 * thread belongs to each test, so SetUp replaces it and TearDown destroys it after the manager.
 */
#include "app/public/CResourceRef.h"
#include "app/public/vqAppFolders.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/vqClassSpaceTransferFile.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The same three values go to the fake store and to the client's storage keys; the two sides have
// to match for an upload to be accepted.
constexpr const char* kStoreId = "space-key";
constexpr const char* kStoreSecret = "space-secret";
constexpr const char* kStoreToken = "space-token";

// Uploads of the transfer manager through the real background thread and upload cache into the loopback
// object store; the class space's registrations go to the loopback platform server.
class ClassSpaceUploads : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(601));
        runScene();
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        // A thread from earlier setup would keep its own upload cache, so it is removed before one
        // with the redirected transport is created.
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        // Makes the storage host of the "imfile" references resolve to the loopback store.
        uploads->SetTransport("", store.resolveList({bucket()}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
        // A name the test lists is refused as often as it says, then taken.
        server.on("POST", "/rest/skydrive/addrsc.ashx", [this](const vqtest::RecordedRequest& request) {
            // Checked before the refusals, so a name in both lists is answered as already present.
            if (present.count(request.formValue("res_name")))
                return vqtest::jsonReply(R"({"result":31,"msg":"Already there"})");
            // Indexing creates an entry of 0 for a name the test never listed, and such a name is
            // accepted right away. With a value of 1 the first request is refused and the second
            // accepted.
            int& refusals = refuse[request.formValue("res_name")];
            if (refusals > 0) {
                --refusals;
                return vqtest::jsonReply(R"({"result":3,"msg":"Folder is full"})");
            }
            return vqtest::jsonReply(R"({"result":0})");
        });
    }
    // The manager goes first, while the thread its uploads run on still exists. It is null if a
    // test stopped before creating it.
    void TearDown() override {
        if (manager)
            manager->release();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // Only the location is wanted; the key is required by the call and dropped.
    static std::string bucket() {
        std::string key;
        return CResourceRef("imfile", "any.txt").GetStorageLocation(&key, 0);
    }
    // A picked file copied into the resource cache under its reference "<id>.txt".
    CClassSpaceUploadInfo picked(const std::string& id, const std::string& name, const std::string& bytes) {
        // The record carries just the id, so the bytes must lie where the reference "<id>.txt"
        // points before the upload starts.
        const std::string path = CResourceRef("imfile", (id + ".txt").c_str()).GetLocalPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        CClassSpaceUploadInfo upload;
        upload.zoneId = 601;
        upload.folderId = 7;
        upload.fileId = id;
        upload.fileName = name;
        upload.fileDir = "601/Maths/";
        return upload;
    }
    // Points into the manager's own record, so it shows later changes but must not be kept past
    // release. Null means the manager has no upload of that id.
    const CClassSpaceUploadInfo* upload(const std::string& id) const {
        for (const auto& record : manager->Uploads()) {
            if (record->fileId == id)
                return record.get();
        }
        return nullptr;
    }
    // Every upload finished or stopped, its registration answered.
    bool settled() {
        // A task number of 0 alone is not enough: in the state kTransferTransferred the bytes have
        // arrived but the registration is still open. With no uploads at all this is true at once.
        return harness.stepUntil([&] {
            for (const auto& record : manager->Uploads()) {
                if (record->taskNo != 0 || record->state == kTransferTransferred)
                    return false;
            }
            return true;
        });
    }
    std::string stored(const std::string& id) const {
        std::string key;
        const std::string location =
            CResourceRef("imfile", (id + ".txt").c_str()).GetStorageLocation(&key, 0);
        // The marker keeps an object that was never stored apart from one stored empty.
        return store.object(location, key).value_or("<missing>");
    }
    // The state of each upload as "transfer.json" holds it.
    std::map<std::string, int> savedStates() const {
        // Read from disk and not from the manager, so it proves what a restart would find. A file
        // that cannot be read gives an empty map.
        vqClassSpaceTransferFile::Contents contents;
        std::map<std::string, int> states;
        if (vqClassSpaceTransferFile::Read(vqApp::GetUserShareDir() + CClassSpaceManagement::kFileName,
                                           &contents)) {
            for (const auto& record : contents.uploads)
                states[record->fileId] = record->state;
        }
        return states;
    }

    std::map<std::string, int> refuse;  // before the server, whose route counts it down
    std::set<std::string> present;      // names the space holds already
    vqtest::FakeHttpServer server;
    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{&dialogs};
    vqtest::TestAppBase app;
    // Released in TearDown; a test that opens the manager again must release the old one and store
    // the new one here.
    CClassSpaceManagement* manager = nullptr;
};

TEST_F(ClassSpaceUploads, ThreeUploadsOneRefusedIsPausedAndATapUploadsAndRegistersItAgain) {
    manager = CClassSpaceManagement::createPublished();
    ASSERT_TRUE(manager->LoadTransferFile());
    // One refusal: the first registration of b.txt fails and the one after the tap succeeds.
    refuse["b.txt"] = 1;
    // The large file loses a part on the way; the store's checkpoint carries it through.
    const std::string large(3 * 409600 + 17, 'L');
    // Armed before any upload starts. The large file has 3 * 409600 + 17 = 1228817 bytes, while
    // the other two are a few bytes long.
    store.failPartOnce(2);
    const std::vector<CClassSpaceUploadInfo> files = {
        picked("a1", "a.txt", "first"), picked("b2", "b.txt", "second"), picked("c3", "c.txt", large)};
    for (const CClassSpaceUploadInfo& file : files)
        ASSERT_TRUE(manager->StartUpload(file, 1302, 0, 1)) << file.fileName;
    ASSERT_TRUE(settled());

    EXPECT_EQ(kTransferFinished, upload("a1")->state);
    EXPECT_EQ(kTransferFinished, upload("c3")->state);
    // The bytes of b.txt were uploaded; it was the registration that was refused. The record falls
    // back to paused, is marked failed and keeps the server's message, so that a tap can start it
    // again.
    EXPECT_EQ(kTransferPaused, upload("b2")->state);
    EXPECT_TRUE(upload("b2")->failed);
    EXPECT_EQ("Folder is full", upload("b2")->failure);
    EXPECT_EQ(0, manager->CountRunning());
    // On disk 2 is the finished state, and the refused upload is saved as -1.
    EXPECT_EQ((std::map<std::string, int>{{"a1", 2}, {"b2", -1}, {"c3", 2}}), savedStates());
    EXPECT_EQ(large, stored("c3"));
    // Each registration names the zone, folder, resource and name, in that order.
    const auto registrations = server.requestsTo("/rest/skydrive/addrsc.ashx");
    // The refused request counts too: one per file.
    ASSERT_EQ(3u, registrations.size());
    std::vector<std::string> fields;
    // The form keeps the order in which the fields were sent, which a lookup by name would not
    // show.
    for (const auto& field : registrations.front().form)
        fields.push_back(field.first);
    EXPECT_EQ((std::vector<std::string>{"zone_id", "folder_id", "res_id", "res_name"}), fields);
    EXPECT_EQ("7", registrations.front().formValue("folder_id"));

    // The transfer list's tap on the paused row: uploaded again and registered again.
    ASSERT_TRUE(manager->StartUpload(*upload("b2"), 1302, 0, 1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(kTransferFinished, upload("b2")->state);
    EXPECT_FALSE(upload("b2")->failed);
    EXPECT_EQ("second", stored("b2"));
    // Three from the first round plus one for b.txt; the finished two were left alone.
    EXPECT_EQ(4u, server.requestsTo("/rest/skydrive/addrsc.ashx").size());
    EXPECT_EQ(2, savedStates()["b2"]);

    // Opened again, finished uploads are neither uploaded nor registered again.
    manager->release();
    manager = CClassSpaceManagement::createPublished();
    ASSERT_TRUE(manager->LoadTransferFile());
    ASSERT_TRUE(settled());
    EXPECT_EQ(3u, manager->Uploads().size());
    // Still four, the same count as before reopening.
    EXPECT_EQ(4u, server.requestsTo("/rest/skydrive/addrsc.ashx").size());
}

TEST_F(ClassSpaceUploads, ResumingStartsTheWholeUploadAgainWithANewTaskNumber) {
    manager = CClassSpaceManagement::createPublished();
    ASSERT_TRUE(manager->LoadTransferFile());
    // The upload is held at the store until it has been paused, so it cannot finish first.
    store.holdWrites();
    ASSERT_TRUE(manager->StartUpload(picked("d4", "d.txt", "kept bytes"), 1302, 0, 1));
    // Copied now, because the record gets another number when the upload is started again.
    const int firstTask = upload("d4")->taskNo;
    EXPECT_NE(0, firstTask);
    // Makes sure the first task has really reached the store; pausing earlier would only test an
    // upload that never began.
    ASSERT_TRUE(store.waitForHeldWrites(1));
    ASSERT_TRUE(manager->PauseUpload(*upload("d4")));
    EXPECT_EQ(kTransferPaused, upload("d4")->state);
    EXPECT_EQ(0, manager->CountRunning());
    // Lets the held write of the first task go on while its record is paused. Its late result must
    // not finish or register the upload.
    store.releaseWrites();
    ASSERT_TRUE(manager->StartUpload(*upload("d4"), 1302, 0, 1));
    EXPECT_NE(0, upload("d4")->taskNo);
    EXPECT_NE(firstTask, upload("d4")->taskNo);
    ASSERT_TRUE(settled());
    EXPECT_EQ(kTransferFinished, upload("d4")->state);
    EXPECT_EQ("kept bytes", stored("d4"));
    // Two tasks ran for this file, yet only the second may register it.
    EXPECT_EQ(1u, server.requestsTo("/rest/skydrive/addrsc.ashx").size());
}

TEST_F(ClassSpaceUploads, OnOpeningOnlyUploadsSavedAsRunningAreUploaded) {
    // Only the cached bytes are needed. The returned record is dropped, since the manager takes
    // its records from the file written below.
    picked("run", "run.txt", "running bytes");
    picked("held", "held.txt", "paused bytes");
    const std::string path = vqApp::GetUserShareDir() + CClassSpaceManagement::kFileName;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Both entries have nState 0 and differ in nTaskNo: 4 marks "run" as having had a task when it
    // was saved, 0 marks "held" as not running. The sizes match the cached bytes, 13 for "running
    // bytes" and 12 for "paused bytes". "fild_id" is the spelling the file format uses.
    std::ofstream(path) << R"({"downloadtask":[],"downloadfoldertask":[],"uploadtask":[
        {"fild_id":"run","file_name":"run.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":4,"nFileSize":13,"nState":0},
        {"fild_id":"held","file_name":"held.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":12,"nState":0}]})";
    manager = CClassSpaceManagement::createPublished();
    ASSERT_TRUE(manager->LoadTransferFile());
    ASSERT_TRUE(settled());
    EXPECT_EQ(kTransferFinished, upload("run")->state);
    EXPECT_EQ("running bytes", stored("run"));
    // "held" is loaded as a record but not started, so nothing of it reaches the store or the
    // registration route.
    EXPECT_NE(kTransferFinished, upload("held")->state);
    EXPECT_EQ("<missing>", stored("held"));
    const auto registrations = server.requestsTo("/rest/skydrive/addrsc.ashx");
    ASSERT_EQ(1u, registrations.size());
    EXPECT_EQ("run", registrations.front().formValue("res_id"));
}

// The space answering that it holds the resource already is a registration that took.
TEST_F(ClassSpaceUploads, ARegistrationTheSpaceHoldsAlreadyFinishesTheUpload) {
    manager = CClassSpaceManagement::createPublished();
    ASSERT_TRUE(manager->LoadTransferFile());
    // From here on the route answers e.txt with result 31, which the manager must treat as
    // success, unlike the result 3 in the first test.
    present.insert("e.txt");
    ASSERT_TRUE(manager->StartUpload(picked("e5", "e.txt", "same bytes"), 1302, 0, 1));
    ASSERT_TRUE(settled());
    EXPECT_EQ(kTransferFinished, upload("e5")->state);
    EXPECT_FALSE(upload("e5")->failed);
    EXPECT_EQ("", upload("e5")->failure);
    EXPECT_EQ(2, savedStates()["e5"]);
    // The answer is final: the manager does not ask a second time.
    EXPECT_EQ(1u, server.requestsTo("/rest/skydrive/addrsc.ashx").size());
}

}  // namespace
