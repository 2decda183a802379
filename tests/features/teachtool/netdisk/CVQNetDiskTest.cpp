/*
 * Runs the net disk's tasks against a loopback API server and a fake object store. A test sets the
 * replies, queues a task, and steps frames until the requester has its result and the disk is
 * idle; then it compares the result codes, the requests in order and the stored bytes. A save
 * needs the folder's id and an uploaded file before it registers the new version, and only after
 * that does it remove an older one. Folder ids stay cached for the whole run, so tests take fresh
 * zone numbers to start without one. The reply table is guarded by a mutex, since requests and
 * tests both use it.
 */
#include "features/teachtool/netdisk/CVQNetDisk.h"

#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "engine/core/CCArray.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "features/teachtool/netdisk/CNDGetFileList.h"
#include "features/teachtool/netdisk/CNDRemoveFile.h"
#include "features/teachtool/netdisk/CNDSaveFileToFolder.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqtest::CannedReply;
using vqtest::RecordedRequest;

// The fake store and the storage keys are given the same three values, so uploads are accepted
// until a test changes one side.
constexpr const char* kStoreId = "nd-key";
constexpr const char* kStoreSecret = "nd-secret";
constexpr const char* kStoreToken = "nd-token";
// The disk knows a file by its name without the extension: this one travels as "wb7f3a".
constexpr const char* kBoardFile = "wb7f3a.json";
constexpr const char* kSecondBoardFile = "wb7f3b.json";
constexpr const char* kOlderFile = "wb0001.json";

const std::string kIdByName = "/rest/skydrive/getidbyname.ashx";
const std::string kAddFolder = "/rest/skydrive/addfolder.ashx";
const std::string kList = "/rest/skydrive/getrsc.ashx";
const std::string kRegister = "/rest/skydrive/addrsc.ashx";
const std::string kRemove = "/rest/skydrive/removersc.ashx";

// What a requester hears of its task.
class Requester : public cocos2d::CCObject {
public:
    // What data points to depends on the code: a C string for a failure, an array of file entries
    // for a listing. It must therefore not be cast before the code is checked. A failure may come
    // without a text, which leaves the message empty.
    bool OnResult(int code, void*, void* data, void*) {
        codes.push_back(code);
        if (also)
            also->push_back(code);
        if (code == CNDTaskBase::kFailed && data)
            message = static_cast<const char*>(data);
        // The ids are copied out, so nothing refers to the array once the call has returned.
        if (code == CNDTaskBase::kListed) {
            auto* files = static_cast<cocos2d::CCArray*>(data);
            for (unsigned i = 0; i < files->count(); ++i)
                listed.push_back(static_cast<CNDFileInfo*>(files->objectAtIndex(i))->resId);
        }
        return true;
    }
    std::vector<int> codes;
    std::string message;
    std::vector<std::string> listed;
    // Optional second log outside this object, for a test that gives up its requester and still
    // has to know whether it heard anything.
    std::vector<int>* also = nullptr;
};

// The disk's routes on the loopback API server: each path answers its current reply, which a test sets.
class FakeSkyDrive {
public:
    // Starts with a successful answer on every route, so a test sets just the replies it is about.
    // The look-up gives folder 41, a creation would give 52, and the listing is empty.
    explicit FakeSkyDrive(vqtest::FakeHttpServer& server) : m_server(server) {
        set(kIdByName, R"({"result":0,"data":{"obj_id":"41"}})");
        set(kAddFolder, R"({"result":0,"msg":"52"})");
        set(kList, R"({"result":0,"data":[]})");
        set(kRegister, R"({"result":0})");
        set(kRemove, R"({"result":0})");
        for (const std::string& path : {kIdByName, kAddFolder, kList})
            route("GET", path);
        for (const std::string& path : {kRegister, kRemove})
            route("POST", path);
    }
    // Its routes answer from this object, so the server stops before it goes: a request still coming in
    // at the end of a test would reach a destroyed reply table.
    ~FakeSkyDrive() { m_server.stop(); }
    // The routes hold this object's address, so a copy would have a reply table that no route
    // reads.
    FakeSkyDrive(const FakeSkyDrive&) = delete;
    FakeSkyDrive& operator=(const FakeSkyDrive&) = delete;
    // Replaces the path's reply for the requests that come after it. The lock is needed because a
    // route may be reading the table at that moment.
    void set(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies[path] = vqtest::jsonReply(body, status);
    }
    // Covers every request since the server started, in order of arrival. Tests that run several
    // tasks note the count beforehand and cut off the earlier part.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const RecordedRequest& request : m_server.requests())
            out.push_back(request.path);
        return out;
    }

private:
    void route(const char* method, const std::string& path) {
        // The reply is looked up when a request arrives, which is why a later set() takes effect
        // without a new route. The path is captured by value because the caller's string does not
        // last, and the reply is copied out while the lock is held.
        m_server.on(method, path, [this, path](const RecordedRequest&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_replies[path];
        });
    }

    vqtest::FakeHttpServer& m_server;
    std::mutex m_mutex;
    std::map<std::string, CannedReply> m_replies;
};

class NetDisk : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper ends just the helper; this wrapper makes it end SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(3001)));
        ASSERT_TRUE(CDirMng::Get()->SetUserId(3001));
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        // Any thread already running goes first, so that the one created below works with this
        // test's upload cache.
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        std::string key;
        // GetStorageLocation returns the bucket and fills in the key. Only the bucket goes into
        // the resolve list, which directs its uploads to the fake store; the key is not needed
        // here.
        uploads->SetTransport("", store.resolveList({CResourceRef(kBoardFile).GetStorageLocation(&key, 0)}));
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads)));
        disk = CVQNetDisk::create();
        // Keeps the disk alive across frames, as stepping may drain the autorelease pool; TearDown
        // gives the reference back.
        disk->retain();
        // The default file of save() must be in the cache before a save can upload it.
        cached(kBoardFile, R"({"ver":1,"boards":[]})");
    }
    // Undoes SetUp in reverse: the disk goes before the thread that its uploads run on.
    void TearDown() override {
        disk->release();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // The file in the cache under its reference, as the whiteboard leaves a saved file.
    void cached(const char* reference, const std::string& bytes) {
        const std::string path = CResourceRef(reference).GetCachePath(0);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Each test gets a disk owner of its own: the folder cache lasts the whole run.
    unsigned zone() { return ++s_nextZone; }
    // Queues a save and returns without waiting. An empty removeFirst means that there is no older
    // version to remove. The check on Init is not fatal because a fatal one cannot be used in a
    // function that returns a value.
    CNDSaveFileToFolder* save(unsigned zoneId, Requester& requester, const char* removeFirst = "",
                              const char* folder = "TTWhiteBoard", const char* file = kBoardFile) {
        CNDSaveFileToFolder* task = CNDSaveFileToFolder::create();
        EXPECT_TRUE(task->Init(zoneId, folder, file, "lesson 3.json", "", removeFirst, &requester,
                               event_selector(Requester::OnResult), nullptr));
        disk->AddTask(task);
        return task;
    }
    void list(unsigned zoneId, Requester& requester) {
        CNDGetFileList* task = CNDGetFileList::create();
        ASSERT_TRUE(
            task->Init(zoneId, "TTWhiteBoard", &requester, event_selector(Requester::OnResult), nullptr));
        disk->AddTask(task);
    }
    // Waits for the results first and then for the disk to have no running task. The result may
    // come while the task still counts as running, and leaving then could let its end run into the
    // next step of a test. False means that one of the waits gave up.
    bool ended(Requester& requester, size_t results = 1) {
        return harness.stepUntil([&] { return requester.codes.size() >= results; }) &&
               harness.stepUntil([&] { return disk->GetRunningCount() == 0; });
    }

    // Static, because each test gets a new fixture object while the cached folder ids outlive them
    // all.
    static inline unsigned s_nextZone = 7000;
    // The server must be declared before the drive, which keeps a reference to it and stops it in
    // its destructor; members are destroyed in reverse order, so the server is still there.
    vqtest::FakeHttpServer server;
    FakeSkyDrive drive{server};
    vqtest::TestAppBase app;
    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    CVQNetDisk* disk = nullptr;
};

// Every task kind sends exactly the disk's requests, with each field in place.
TEST_F(NetDisk, EachTaskSendsTheDisksRequestsInOrder) {
    const unsigned owner = zone();
    Requester saved;
    save(owner, saved, kOlderFile);
    ASSERT_TRUE(ended(saved));
    EXPECT_EQ(saved.codes, std::vector<int>{CNDTaskBase::kSaved});
    // The new version is registered before the older one goes.
    EXPECT_EQ(drive.paths(), (std::vector<std::string>{kIdByName, kRegister, kRemove}));
    const std::vector<RecordedRequest> sent = server.requests();
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].queryValue("zone_id"), std::to_string(owner));
    EXPECT_EQ(sent[0].queryValue("folder"), "0");
    EXPECT_EQ(sent[0].queryValue("name"), "TTWhiteBoard");
    EXPECT_EQ(sent[1].method, "POST");
    // Compares names, values and order of the fields at once. The folder id 41 is the one from the
    // look-up reply, and the resource id has lost its ".json" while the shown name keeps it.
    EXPECT_EQ(sent[1].form, (vqtest::NameValues{{"zone_id", std::to_string(owner)},
                                                {"folder_id", "41"},
                                                {"res_id", "wb7f3a"},
                                                {"res_name", "lesson 3.json"}}));
    EXPECT_EQ(sent[2].form,
              (vqtest::NameValues{{"zone_id", std::to_string(owner)}, {"folder", "41"}, {"rscs", "wb0001"}}));
    std::string key;
    const std::string bucket = CResourceRef(kBoardFile).GetStorageLocation(&key, 0);
    // The bytes in the store must be those SetUp wrote to the cache, which shows that the upload
    // took the right file.
    EXPECT_EQ(store.object(bucket, key), std::optional<std::string>(R"({"ver":1,"boards":[]})"));

    Requester listed;
    // Same owner and folder as the save, so this task goes straight to the listing without another
    // look-up.
    list(owner, listed);
    ASSERT_TRUE(ended(listed));
    EXPECT_EQ(server.requests().back().path, kList) << "the folder id comes from the cache";
    EXPECT_EQ(server.requests().back().queryValue("folder_id"), "41");

    Requester removed;
    CNDRemoveFile* remove = CNDRemoveFile::create();
    // Several files go in one text, divided by "|", and each loses its own extension:
    // "a.json|b.png|c" is sent as "a|b|c".
    ASSERT_TRUE(remove->Init(owner, "TTWhiteBoard", "a.json|b.png|c", &removed,
                             event_selector(Requester::OnResult), nullptr));
    disk->AddTask(remove);
    ASSERT_TRUE(ended(removed));
    EXPECT_EQ(removed.codes, std::vector<int>{CNDTaskBase::kRemoved});
    EXPECT_EQ(server.requests().back().formValue("rscs"), "a|b|c");

    // The disk's own removal of a whiteboard file sends the same request.
    Requester removedByDisk;
    // Takes neither owner nor folder, as the disk supplies both itself; the caller handles no task
    // object here.
    ASSERT_TRUE(disk->RemoveFile("d.json", &removedByDisk, event_selector(Requester::OnResult), nullptr));
    ASSERT_TRUE(ended(removedByDisk));
    EXPECT_EQ(removedByDisk.codes, std::vector<int>{CNDTaskBase::kRemoved});
    EXPECT_EQ(server.requests().back().formValue("rscs"), "d");
}

// The reply check and the folder look-up: what counts as success, and every way a reply fails.
TEST_F(NetDisk, FolderLookUpRepliesDecideTheOutcome) {
    // The status applies to the look-up reply alone; a creation reply is sent with 200.
    struct Case {
        const char* name;
        const char* idReply;
        int status;
        const char* createReply;
        std::vector<std::string> paths;
        int code;
    };
    // "code" is accepted where "result" is missing, but having neither is a failure. A success
    // without data means that the folder is unknown, and it is then created with its new id in
    // "msg". An id must be a whole number from 1 to 4294967295: that largest value passes, and
    // 4294967296, one more, fails as 0 does. Code 8 is a finished listing and 1 a failure, after
    // which no listing is requested.
    const Case cases[] = {
        {"code 0 without result", R"({"code":0,"data":{"obj_id":"9"}})", 200, "", {kIdByName, kList}, 8},
        {"numeric id", R"({"result":0,"data":{"obj_id":9}})", 200, "", {kIdByName, kList}, 8},
        {"unknown folder created",
         R"({"result":0})",
         200,
         R"({"result":0,"msg":"77"})",
         {kIdByName, kAddFolder, kList},
         8},
        {"creation refused",
         R"({"result":0})",
         200,
         R"({"result":2,"msg":"77"})",
         {kIdByName, kAddFolder},
         1},
        {"created without an id",
         R"({"result":0})",
         200,
         R"({"result":0,"msg":"none"})",
         {kIdByName, kAddFolder},
         1},
        {"id 0", R"({"result":0,"data":{"obj_id":"0"}})", 200, "", {kIdByName}, 1},
        {"negative id", R"({"result":0,"data":{"obj_id":"-4"}})", 200, "", {kIdByName}, 1},
        {"id with trailing text", R"({"result":0,"data":{"obj_id":"9x"}})", 200, "", {kIdByName}, 1},
        {"id past 32 bits", R"({"result":0,"data":{"obj_id":"4294967296"}})", 200, "", {kIdByName}, 1},
        {"empty id", R"({"result":0,"data":{"obj_id":""}})", 200, "", {kIdByName}, 1},
        {"largest id", R"({"result":0,"data":{"obj_id":"4294967295"}})", 200, "", {kIdByName, kList}, 8},
        {"mistyped id", R"({"result":0,"data":{"obj_id":[1]}})", 200, "", {kIdByName}, 1},
        {"refused", R"({"result":3})", 200, "", {kIdByName}, 1},
        {"no result at all", R"({"data":{"obj_id":"9"}})", 200, "", {kIdByName}, 1},
        {"not JSON", "<html>", 200, "", {kIdByName}, 1},
        {"server error", R"({"result":0,"data":{"obj_id":"9"}})", 500, "", {kIdByName}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's log runs through the whole test, so this count marks where the row's own
        // requests begin.
        const size_t before = server.requests().size();
        drive.set(kIdByName, c.idReply, c.status);
        drive.set(kAddFolder, c.createReply);
        Requester requester;
        // A new owner for each row; with a shared one, the id cached by the first row would spare
        // the later rows the look-up they test.
        list(zone(), requester);
        ASSERT_TRUE(ended(requester));
        EXPECT_EQ(requester.codes, std::vector<int>{c.code});
        const std::vector<std::string> all = drive.paths();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.paths);
        // Three requests mean that the folder had to be created, and the listing must then carry
        // the id from the creation reply.
        if (c.paths.size() == 3) {
            EXPECT_EQ(server.requests().back().queryValue("folder_id"), "77") << "the new id is used at once";
        }
    }
}

// A save in every way it can end: the cache, the older version, a refused registration or removal and a
// failed upload.
TEST_F(NetDisk, SaveEndsOnceWithTheRightCode) {
    struct Case {
        const char* name;
        const char* removeFirst;
        const char* registerReply;
        const char* removeReply;
        const char* storeSecret;
        std::vector<std::string> paths;
        int code;
        const char* message;
    };
    // Registration decides the outcome. Once it has succeeded, a refused removal still counts as
    // saved, code 7. When it is refused, the older version is not touched and the reply's "msg"
    // reaches the requester with code 1. A failed upload ends with code 3 before the API server is
    // asked to register anything.
    const Case cases[] = {
        {"a file never removes itself", kBoardFile, R"({"result":0})", "", kStoreSecret, {kRegister}, 7, ""},
        {"older version removed after registration",
         kOlderFile,
         R"({"result":0})",
         R"({"result":0})",
         kStoreSecret,
         {kRegister, kRemove},
         7,
         ""},
        {"removal refused after registration",
         kOlderFile,
         R"({"result":0})",
         R"({"result":5})",
         kStoreSecret,
         {kRegister, kRemove},
         7,
         ""},
        {"registration refused keeps the older version",
         kOlderFile,
         R"({"result":4,"msg":"disk full"})",
         "",
         kStoreSecret,
         {kRegister},
         1,
         "disk full"},
        {"upload refused registers nothing", kOlderFile, R"({"result":0})", "", "spoiled", {}, 3, ""},
    };
    // One owner for all rows, so the folder look-up happens in the first row only and is cut out
    // of its list below.
    const unsigned owner = zone();
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive.set(kRegister, c.registerReply);
        drive.set(kRemove, c.removeReply);
        // Set anew for every row, so the order of the rows does not matter; the last row's value
        // no longer matches the store's and its upload is refused.
        keys.setSecret(c.storeSecret);
        const size_t before = server.requests().size();
        Requester requester;
        save(owner, requester, c.removeFirst);
        ASSERT_TRUE(ended(requester));
        // A few more frames give a second result the chance to show up; without them the check for
        // exactly one code would prove little.
        harness.steps(3);
        EXPECT_EQ(requester.codes, std::vector<int>{c.code}) << "one final result";
        EXPECT_EQ(requester.message, c.message);
        std::vector<std::string> paths = drive.paths();
        paths.erase(paths.begin(), paths.begin() + static_cast<long>(before));
        if (first)
            paths.erase(paths.begin());  // the folder's id, asked once for the whole run
        first = false;
        EXPECT_EQ(paths, c.paths);
    }
}

// Folder ids belong to their disk's owner: another teacher in the same run asks for their own.
TEST_F(NetDisk, FolderIdsAreKeptPerOwner) {
    const unsigned first = zone();
    const unsigned second = zone();
    // Returning to the first owner is the point: three listings, but two look-ups, because the
    // third finds its id in the cache and the second owner's did not replace it.
    for (unsigned owner : {first, second, first}) {
        Requester requester;
        list(owner, requester);
        ASSERT_TRUE(ended(requester));
    }
    const std::vector<RecordedRequest> asked = server.requestsTo(kIdByName);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].queryValue("zone_id"), std::to_string(first));
    EXPECT_EQ(asked[1].queryValue("zone_id"), std::to_string(second));
}

// Listing entries are outside input: only entries naming a remote resource become files.
TEST_F(NetDisk, ListingKeepsEntriesThatNameAResource) {
    // The adjacent literals join into one reply with seven entries, three of which stay. The id
    // gets the last extension of the name: "def" with "a.b.png" becomes "def.png", and "pic9" with
    // "board" stays bare. An empty id, a missing one, one with path parts and an entry that is no
    // object are skipped without failing the listing.
    drive.set(kList, R"({"result":0,"data":[)"
                     R"({"res_id":"abc","res_name":"lesson 3.json","in_time":1700000000,"type":1},)"
                     R"({"res_id":"","res_name":"empty.json"},)"
                     R"({"res_name":"no id.json"},)"
                     R"({"res_id":"../../etc/passwd","res_name":"x.json"},)"
                     R"("not an entry",)"
                     R"({"res_id":"pic9","res_name":"board"},)"
                     R"({"res_id":"def","res_name":"a.b.png"}]})");
    Requester requester;
    list(zone(), requester);
    ASSERT_TRUE(ended(requester));
    ASSERT_EQ(requester.codes, std::vector<int>{CNDTaskBase::kListed});
    EXPECT_EQ(requester.listed, (std::vector<std::string>{"abc.json", "pic9", "def.png"}));

    // Here data itself is an object and not an array. Unlike a single bad entry, this fails the
    // whole listing.
    drive.set(kList, R"({"result":0,"data":{"res_id":"abc"}})");
    Requester mistyped;
    list(zone(), mistyped);
    ASSERT_TRUE(ended(mistyped));
    EXPECT_EQ(mistyped.codes, std::vector<int>{CNDTaskBase::kFailed});
}

// The pump starts one waiting task per frame; a result whose requester has gone reaches nobody.
TEST_F(NetDisk, TasksStartOnSuccessiveFramesAndGoneRequestersHearNothing) {
    const unsigned owner = zone();
    // This listing just fills the folder cache, so the saves below have their folder id from the
    // start.
    Requester warm;
    list(owner, warm);
    ASSERT_TRUE(ended(warm));
    Requester first;
    Requester second;
    // Two boards: two saves of one file at once are not what this is about.
    cached(kSecondBoardFile, R"({"ver":1,"boards":[]})");
    save(owner, first);
    save(owner, second, "", "TTWhiteBoard", kSecondBoardFile);
    // Adding a task only queues it; no frame has run yet, so both are waiting. Each step then
    // takes one off: 2, 1, 0.
    EXPECT_EQ(disk->GetPendingCount(), 2u);
    harness.steps(1);
    EXPECT_EQ(disk->GetPendingCount(), 1u);
    harness.steps(1);
    EXPECT_EQ(disk->GetPendingCount(), 0u);
    ASSERT_TRUE(ended(first) && ended(second));
    EXPECT_EQ(first.codes, std::vector<int>{CNDTaskBase::kSaved});
    EXPECT_EQ(second.codes, std::vector<int>{CNDTaskBase::kSaved});

    std::vector<int> heard;
    // Created with new, so the test owns the one reference until it releases it below. After that
    // the task's own hold is all that is left, and the task must treat the requester as gone.
    auto* gone = new Requester();
    gone->also = &heard;
    save(owner, *gone);
    gone->release();  // the screen that asked has closed; the task still holds it
    // Both counts are needed: right after queuing, nothing is running yet, so waiting for the
    // running count alone would end at once, before the save had started.
    ASSERT_TRUE(
        harness.stepUntil([&] { return disk->GetRunningCount() == 0 && disk->GetPendingCount() == 0; }));
    EXPECT_TRUE(heard.empty());
}

TEST_F(NetDisk, InitRefusesMissingNames) {
    const auto on = event_selector(Requester::OnResult);
    // Each call leaves one name empty: the folder, the file or the shown name for a save, the
    // folder for a listing, the files or the folder for a removal. Init itself refuses, so nothing
    // is queued and no request is sent.
    EXPECT_FALSE(CNDSaveFileToFolder::create()->Init(1, "", kBoardFile, "a", "", "", nullptr, on, nullptr));
    EXPECT_FALSE(CNDSaveFileToFolder::create()->Init(1, "F", "", "a", "", "", nullptr, on, nullptr));
    EXPECT_FALSE(CNDSaveFileToFolder::create()->Init(1, "F", kBoardFile, "", "", "", nullptr, on, nullptr));
    EXPECT_FALSE(CNDGetFileList::create()->Init(1, "", nullptr, on, nullptr));
    EXPECT_FALSE(CNDRemoveFile::create()->Init(1, "F", "", nullptr, on, nullptr));
    EXPECT_FALSE(CNDRemoveFile::create()->Init(1, "", "a", nullptr, on, nullptr));
}

}  // namespace
