/*
 * Drives the class-space transfer manager and its screens from record to disk. Records are added
 * by a test or read from the JSON transfer file, jobs fetch bytes from a loopback server as the
 * harness steps, and results are checked in the records, the transfer file and the class-space
 * folder. The base fixture signs a teacher in, answers the bookkeeping posts and owns the manager;
 * a second fixture adds prepared files, records and a recording platform for the screens. A test
 * that needs given records writes the transfer file before it opens the manager, because opening
 * is what reads it.
 */
#include "app/public/CResourceRef.h"
#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "features/classspace/CClassSpaceFolderDownloader.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceTransferDeleteScene.h"
#include "features/classspace/CClassSpaceTransferScene.h"
#include "features/classspace/vqClassSpaceHelpers.h"
#include "features/classspace/vqClassSpaceTransferFile.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened yields empty
    // text, which is why downloaded() checks for existence first.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Partial downloads live in the shell's tmp folder, which is named after its launch mode.
class ShellTestApp : public vqtest::TestAppBase {
public:
    // Only id 11 has a name here; any other id gets null.
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqshell" : nullptr; }
};

// The transfer manager over the signed-in user's folder, with the loopback server as API and file server.
class ClassSpaceManager : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Class-space files are downloaded from the IM file server.
        const std::string settings = R"({"setting":{"IMFileServer":")" + server.baseUrl() + "\"}}";
        // The server address has to be in the settings at launch, and signing in needs the
        // launched application. The macro ends SetUp if the launch fails, as a fatal failure
        // inside a helper returns from that helper only.
        ASSERT_NO_FATAL_FAILURE(launch(app, server, settings));
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(601));
        runScene();
        // The reply repeats the posted id in msg, so every report is answered with the file it was
        // about.
        server.on("POST", "/rest/skydrive/recorddl.ashx", [](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"msg":")" + request.formValue("rscs") + "\"}");
        });
        server.on("POST", "/rest/skydrive/addrsc.ashx", vqtest::jsonReply(R"({"result":0})"));
    }
    // Releases the manager while the application, the server and the dialogs still exist; they are
    // destroyed with the fixture afterwards.
    void TearDown() override { close(); }

    // Closing first makes a second call act as a restart: the old manager is released and a new
    // one loads its records from the file. The fixture owns one reference to the manager, which
    // close() gives back.
    CClassSpaceManagement* open() {
        close();
        manager = CClassSpaceManagement::createPublished();
        EXPECT_TRUE(manager->LoadTransferFile());
        return manager;
    }
    void close() {
        if (manager)
            manager->release();
        // Clearing the pointer lets a test close the manager itself and TearDown close it again
        // without a second release.
        manager = nullptr;
    }
    std::filesystem::path transferFile() const {
        return std::filesystem::path(vqApp::GetUserShareDir()) / CClassSpaceManagement::kFileName;
    }
    // Call this before open(): the manager reads the file there and writes its own records over it
    // with later changes. The folder is created here because no manager may have made it yet.
    void writeTransferFile(const std::string& text) {
        std::filesystem::create_directories(transferFile().parent_path());
        std::ofstream(transferFile()) << text;
    }
    // The id is the file id plus the extension of the file's name, as the download address has it:
    // file id "x" with a name ending in .txt is fetched from /rest/dl/x.txt.
    void serveFile(const std::string& id, const std::string& bytes) {
        vqtest::CannedReply reply;
        reply.contentType = "application/octet-stream";
        reply.body = bytes;
        server.on("GET", "/rest/dl/" + id, reply);
    }
    // A folder download of class 601's root folder, and one of its files.
    static CClassSpaceFolderDownloadInfo folderRecord(int folderId, const std::string& name) {
        CClassSpaceFolderDownloadInfo folder;
        folder.zoneId = 601;
        folder.folderId = folderId;
        folder.fileName = name;
        // The folder's parent path, ending in a slash; the folder's own name is not part of it.
        folder.fileDir = "601/";
        return folder;
    }
    static CClassSpaceDownloadInfo folderFile(const CClassSpaceFolderDownloadInfo& folder,
                                              const std::string& id) {
        CClassSpaceDownloadInfo file;
        file.zoneId = folder.zoneId;
        file.folderId = folder.folderId;
        file.fileId = id;
        file.fileName = id + ".txt";
        // Parent path, folder name and slash: "601/" and "Maths" give "601/Maths/".
        file.fileDir = folder.fileDir + folder.fileName + "/";
        // Ties the file to its folder download, so that it runs and is deleted with it. In the
        // stored records a file on its own has folder_task_id -1.
        file.folderTaskId = folder.folderId;
        return file;
    }
    // Every download's reports taken in: nothing left running or waiting for its report.
    bool settled() {
        // A task number other than 0 means a job is running, and kTransferTransferred means the
        // bytes are there but the report is still unanswered. Paused and failed downloads count as
        // settled, and so does an empty list.
        return harness.stepUntil([&] {
            for (const auto& record : manager->Downloads()) {
                if (record->taskNo != 0 || record->state == kTransferTransferred)
                    return false;
            }
            return true;
        });
    }
    // Returns null for an unknown id. The record belongs to the manager, so the pointer must not
    // be kept across a deletion or a reopening; the waits below look it up afresh on each step.
    const CClassSpaceDownloadInfo* download(const std::string& fileId) const {
        for (const auto& record : manager->Downloads()) {
            if (record->fileId == fileId)
                return record.get();
        }
        return nullptr;
    }
    // The marker tells a file that is absent from one that is there but empty.
    std::string downloaded(const std::string& relative) const {
        const std::filesystem::path path = std::filesystem::path(GetClassSpaceDir()) / relative;
        return std::filesystem::exists(path) ? ReadAll(path) : "<missing>";
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingDialogs dialogs;
    // Declared after the dialogs it registers, so the registration ends before they are destroyed.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{&dialogs};
    // Comes after the server and the dialogs so that it is destroyed while both are still alive.
    ShellTestApp app;
    CClassSpaceManagement* manager = nullptr;
};

TEST_F(ClassSpaceManager, AMissingFileIsCreatedEmptyAndADamagedOneIsKeptBeside) {
    open();
    vqJson document;
    ASSERT_TRUE(document.loadFromFile(transferFile().c_str()));
    // Each array is written even when it has nothing in it.
    for (const char* array : {"downloadtask", "uploadtask", "downloadfoldertask"}) {
        ASSERT_NE(document.getArray(array), nullptr) << array;
        EXPECT_TRUE(document.getArray(array)->empty()) << array;
    }
    close();
    writeTransferFile("{not json");
    open();
    // The damaged text is moved aside unchanged, and loading still succeeds with no records.
    EXPECT_EQ("{not json", ReadAll(transferFile().string() + ".bad"));
    EXPECT_TRUE(manager->Downloads().empty());
    // A new, readable file has taken the damaged one's place.
    ASSERT_TRUE(document.loadFromFile(transferFile().c_str()));
}

// Whether the first element of the array holds the members in this order.
bool MembersInOrder(const std::string& text, const std::string& array,
                    const std::vector<std::string>& members) {
    // Works on the raw text because the order itself is under test. Each search starts where the
    // previous member was found, and the quotes keep a name from matching inside a longer one. If
    // the array is absent the position is npos, the next search finds nothing and the result is
    // false.
    size_t at = text.find('"' + array + '"');
    for (const std::string& member : members) {
        const size_t next = text.find('"' + member + '"', at);
        if (at == std::string::npos || next == std::string::npos)
            return false;
        at = next;
    }
    return true;
}

TEST_F(ClassSpaceManager, EveryChangeIsWrittenWithTheMembersInTheirOrder) {
    open();
    const CClassSpaceFolderDownloadInfo folder = folderRecord(7, "Maths");
    // The folder record goes in before its file, which refers to it by folder id 7.
    ASSERT_TRUE(manager->AddFolderDownload(folder));
    ASSERT_TRUE(manager->StartDownload(folderFile(folder, "a"), false));
    const std::string text = ReadAll(transferFile());
    EXPECT_TRUE(MembersInOrder(text, "downloadtask",
                               {"fild_id", "file_name", "file_dir", "zone_id", "folder_id", "nTaskNo",
                                "nFileSize", "nState", "folder_task_id"}))
        << text;
    EXPECT_TRUE(MembersInOrder(text, "downloadfoldertask",
                               {"file_name", "file_dir", "zone_id", "folder_id", "nFolderSize", "nState"}))
        << text;
    EXPECT_NE(std::string::npos, text.find("\"uploadtask\":[]")) << text;
    // Deleting the folder download writes it away with its file.
    ASSERT_TRUE(manager->DeleteFolderDownload(*manager->Folders().front(), false));
    // The name stood in the folder's own record and in its file's file_dir, "601/Maths/", so its
    // absence shows that both records are gone.
    EXPECT_EQ(std::string::npos, ReadAll(transferFile()).find("Maths"));
}

TEST_F(ClassSpaceManager, AFileAlreadyInTheResourceCacheFinishesWithoutAJob) {
    for (const char* id : {"single", "inside"}) {
        // The cache holds a file under its id plus extension, not under the title a user sees;
        // here the two happen to agree.
        const std::string cached =
            CResourceRef((std::string(id) + ".txt").c_str(), CResourceRef::Origin::Outside).GetLocalPath();
        std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
        std::ofstream(cached) << "cached " << id;
    }
    open();
    CClassSpaceDownloadInfo single;
    single.zoneId = 601;
    single.fileId = "single";
    single.fileName = "single.txt";
    single.fileDir = "601/";
    // A file of its own is copied from the cache at once but stays transferred until the report is
    // answered. That is why the next check comes before any step.
    ASSERT_TRUE(manager->StartDownload(single, true));
    // Reported to the platform, then finished.
    EXPECT_EQ(kTransferTransferred, download("single")->state);
    ASSERT_TRUE(harness.stepUntil([&] { return download("single")->state == kTransferFinished; }));
    EXPECT_EQ("single", server.requestsTo("/rest/skydrive/recorddl.ashx").front().formValue("rscs"));
    EXPECT_EQ("cached single", downloaded("601/single.txt"));

    // A folder's file is finished at once and reported with nothing.
    const CClassSpaceFolderDownloadInfo folder = folderRecord(7, "Maths");
    ASSERT_TRUE(manager->AddFolderDownload(folder));
    ASSERT_TRUE(manager->StartDownload(folderFile(folder, "inside"), true));
    // No step has run since the start, so this state was reached inside StartDownload.
    EXPECT_EQ(kTransferFinished, download("inside")->state);
    EXPECT_EQ("cached inside", downloaded("601/Maths/inside.txt"));
    // Gives a report that should not exist the time to reach the server; the count of one that
    // follows is the single file's.
    harness.steps(3);
    EXPECT_EQ(1u, server.requestsTo("/rest/skydrive/recorddl.ashx").size());
    EXPECT_TRUE(server.requestsTo("/rest/dl/single.txt").empty());
    EXPECT_TRUE(server.requestsTo("/rest/dl/inside.txt").empty());
}

TEST_F(ClassSpaceManager, ARestartStartsOnlyWhatWasRunningAndDropsDamagedRecords) {
    serveFile("running.txt", "running bytes");
    serveFile("folderfile.txt", "folder bytes");
    // A task number other than 0 marks what was running. "running" has 5 with nState 0 and is
    // fetched again, "paused" has 0 and stays put, and "done" keeps its 9 but counts as finished
    // through nState 2. "folderfile" has 8, yet its folder's nState of -1 holds it back.
    writeTransferFile(R"({"downloadtask":[
        {"fild_id":"running","file_name":"running.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":5,"nFileSize":0,"nState":0,"folder_task_id":-1},
        {"fild_id":"paused","file_name":"paused.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":0,"nState":0,"folder_task_id":-1},
        {"fild_id":"done","file_name":"done.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":9,"nFileSize":3,"nState":2,"folder_task_id":-1},
        {"fild_id":"folderfile","file_name":"folderfile.txt","file_dir":"601/Maths/","zone_id":601,"folder_id":7,"nTaskNo":8,"nFileSize":0,"nState":0,"folder_task_id":7},
        {"fild_id":"escape","file_name":"x.txt","file_dir":"../../","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":0,"nState":0,"folder_task_id":-1},
        {"fild_id":"negative","file_name":"n.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":-4,"nState":0,"folder_task_id":-1},
        "not an object"],
      "uploadtask":{"wrong":"type"},
      "downloadfoldertask":[{"file_name":"Maths","file_dir":"601/","zone_id":601,"folder_id":7,"nFolderSize":0,"nState":-1}]})");
    // Neither the bare string among the records nor an uploadtask of the wrong type makes loading
    // fail; open() expects success.
    open();
    // Once nothing is running or waiting, a missing request below means the file was not started,
    // not that it is late.
    ASSERT_TRUE(settled());
    // A folder path that climbs out and a negative size each cost the whole record; neither is
    // repaired.
    EXPECT_EQ(nullptr, download("escape"));
    EXPECT_EQ(nullptr, download("negative"));
    ASSERT_NE(nullptr, download("running"));
    EXPECT_EQ(kTransferFinished, download("running")->state);
    EXPECT_EQ("running bytes", downloaded("601/running.txt"));
    ASSERT_NE(nullptr, download("paused"));
    EXPECT_NE(kTransferFinished, download("paused")->state);
    // The stored state is taken as it is: done.txt was never put on disk here.
    EXPECT_EQ(kTransferFinished, download("done")->state);
    // A folder's file runs only through its folder, and this folder was paused.
    EXPECT_TRUE(server.requestsTo("/rest/dl/folderfile.txt").empty());
    EXPECT_TRUE(server.requestsTo("/rest/dl/paused.txt").empty());
    EXPECT_EQ("<missing>", downloaded("601/Maths/folderfile.txt"));
    // Continuing the folder runs its file and finishes it.
    manager->ResumeFolder(601, 7);
    ASSERT_TRUE(harness.stepUntil([&] { return manager->Folders().front()->state == kTransferFinished; }));
    EXPECT_EQ("folder bytes", downloaded("601/Maths/folderfile.txt"));
}

TEST_F(ClassSpaceManager, AFolderTreeRunsItsFilesOneAfterTheOtherAndFinishesOnceListed) {
    serveFile("a.txt", "first file");
    serveFile("b.txt", "second file");
    open();
    const CClassSpaceFolderDownloadInfo folder = folderRecord(7, "Maths");
    ASSERT_TRUE(manager->AddFolderDownload(folder));
    // While a listing is out the folder cannot finish, so files can be added one by one without an
    // early end after the first.
    manager->BeginFolderListing(601, 7);
    for (const char* id : {"a", "b"})
        ASSERT_TRUE(manager->StartDownload(folderFile(folder, id), false));
    // Starting a file with the folder's task id also enters it in the folder's own list.
    EXPECT_EQ(2u, manager->Folders().front()->files.size());
    manager->EndFolderListing(601, 7, true);
    ASSERT_TRUE(harness.stepUntil([&] { return manager->Folders().front()->state == kTransferFinished; }));
    EXPECT_EQ("first file", downloaded("601/Maths/a.txt"));
    EXPECT_EQ("second file", downloaded("601/Maths/b.txt"));
    // The size is the sum of what arrived: "first file" has 10 bytes and "second file" 11.
    EXPECT_EQ(int64_t{21}, manager->Folders().front()->folderSize);
    // The folder's state alone does not show that each file's job number has been cleared, so the
    // running count is read only after this.
    ASSERT_TRUE(settled());
    EXPECT_EQ(0, manager->CountRunning());
    // Deleting the folder download removes its files and every record.
    ASSERT_TRUE(manager->DeleteFolderDownload(*manager->Folders().front(), true));
    EXPECT_TRUE(manager->Downloads().empty());
    EXPECT_EQ("<missing>", downloaded("601/Maths/a.txt"));
    EXPECT_EQ("<missing>", downloaded("601/Maths/b.txt"));
}

TEST_F(ClassSpaceManager, AFolderWhoseListingFailedIsNeverReportedFinished) {
    open();
    CClassSpaceFolderDownloadInfo folder;
    folder.zoneId = 601;
    folder.folderId = 8;
    folder.fileName = "Empty";
    folder.fileDir = "601/";
    ASSERT_TRUE(manager->AddFolderDownload(folder));
    // Listings are counted, as a folder and its subfolder can be out together. Two begins make 2,
    // the first end leaves 1 and keeps the folder open, and the second brings it to 0 and settles
    // the outcome.
    manager->BeginFolderListing(601, 8);
    manager->BeginFolderListing(601, 8);
    manager->EndFolderListing(601, 8, true);
    EXPECT_NE(kTransferFinished, manager->Folders().front()->state) << "one listing is still out";
    // One failed listing is enough, although the other one succeeded: the folder pauses because
    // files may be missing from it.
    manager->EndFolderListing(601, 8, false);
    EXPECT_EQ(kTransferPaused, manager->Folders().front()->state);
    vqJson document;
    ASSERT_TRUE(document.loadFromFile(transferFile().c_str()));
    std::vector<vqJsonNode*>* folders = document.getArray("downloadfoldertask");
    // Checked before indexing, since the array can be absent as well as empty.
    ASSERT_TRUE(folders && folders->size() == 1u);
    // The failure is stored with the record, so it is not lost when the manager closes.
    EXPECT_EQ(1, (*folders)[0]->value.object->getInt("nIncomplete", 0));
    // An empty tree whose listings all answered finishes at once.
    folder.folderId = 9;
    // The same local record with a new folder id makes a second entry, which is the one at the
    // back.
    ASSERT_TRUE(manager->AddFolderDownload(folder));
    manager->BeginFolderListing(601, 9);
    manager->EndFolderListing(601, 9, true);
    EXPECT_EQ(kTransferFinished, manager->Folders().back()->state);
}

TEST_F(ClassSpaceManager, AFailedDownloadPausesAndCountsNoLongerAsRunning) {
    vqtest::CannedReply missing;
    missing.status = 404;
    server.on("GET", "/rest/dl/gone.txt", missing);
    open();
    CClassSpaceDownloadInfo file;
    file.zoneId = 601;
    file.fileId = "gone";
    file.fileName = "gone.txt";
    file.fileDir = "601/";
    ASSERT_TRUE(manager->StartDownload(file, true));
    // Waits for the failed flag, because a paused state alone would not tell a failure from a
    // download the user stopped.
    ASSERT_TRUE(harness.stepUntil([&] { return download("gone")->failed; }));
    EXPECT_EQ(kTransferPaused, download("gone")->state);
    // With the job number back at 0 the record no longer holds up settled() or the running count.
    EXPECT_EQ(0, download("gone")->taskNo);
    EXPECT_EQ(0, manager->CountRunning());
    // Only a download that succeeded is reported to the service.
    EXPECT_TRUE(server.requestsTo("/rest/skydrive/recorddl.ashx").empty());
}

}  // namespace

namespace {

TEST_F(ClassSpaceManager, ADownloadCutOffByClosingRunsAgainAndEndsWholeWhenTheClassSpaceOpensAgain) {
    const std::string bytes(200000, 'z');
    // Shared with the reply handler, which holds its own reference, and atomic so that the handler
    // can count while the test reads.
    auto gets = std::make_shared<std::atomic<int>>(0);
    server.on("GET", "/rest/dl/big.txt", [bytes, gets](const vqtest::RecordedRequest& request) {
        // The counter goes up for GET requests alone, because && stops before the increment for
        // any other method. The first GET is held after 100000 of the 200000 bytes; later ones are
        // sent in full.
        vqtest::CannedReply reply;
        reply.contentType = "application/octet-stream";
        reply.body = bytes;
        // The first download stops half way until the server lets it go.
        if (request.method == "GET" && ++*gets == 1)
            reply.holdAfterBytes = bytes.size() / 2;
        return reply;
    });
    open();
    CClassSpaceDownloadInfo file;
    file.zoneId = 601;
    file.fileId = "big";
    file.fileName = "big.txt";
    file.fileDir = "601/";
    ASSERT_TRUE(manager->StartDownload(file, true));
    ASSERT_TRUE(harness.stepUntil([&] { return gets->load() >= 1; }));
    // A few more steps after the server has seen the request, so that the closing falls in the
    // middle of the transfer.
    harness.steps(5);
    const int firstJob = download("big")->taskNo;
    // A job number other than 0 shows that the download is still running when it is cut off.
    EXPECT_NE(0, firstJob);
    close();
    // Reopened: the job of the closed class space is cancelled and the download runs again.
    open();
    // Released only after the reopening; any sooner and the first reply could have completed
    // before the manager was closed.
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return download("big")->state == kTransferFinished; }));
    // Comparing all the bytes would show a half left over from the first job or joined to the
    // second.
    EXPECT_EQ(bytes, downloaded("601/big.txt"));
}

}  // namespace

namespace {

// The transfer list and the transfer delete screen over the manager's records.
class ClassSpaceTransferLists : public ClassSpaceManager {
protected:
    void SetUp() override {
        ClassSpaceManager::SetUp();
        // The MsgStrings table is left empty, so a message appears as "@" and its key, which is
        // what the tests look for.
        installTextTables(R"json({"RscStrings":{"classspace_downloadfile_success_n":"Done (%d)",
            "classspace_btn_select_all":"All","classspace_btn_notselect_all":"None"},"MsgStrings":{}})json");
        // Kept.txt and Maths/a.txt exist on disk while Gone.txt has a finished record only; the
        // tests depend on that difference.
        std::filesystem::create_directories(std::filesystem::path(GetClassSpaceDir()) / "601" / "Maths");
        std::ofstream(std::filesystem::path(GetClassSpaceDir()) / "601" / "Kept.txt") << "kept";
        std::ofstream(std::filesystem::path(GetClassSpaceDir()) / "601" / "Maths" / "a.txt") << "a";
        // The folder is paused with nState -1 although its one file is finished, so resuming it
        // has nothing to fetch and finishes it at once.
        writeTransferFile(R"({"downloadtask":[
            {"fild_id":"kept","file_name":"Kept.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":4,"nState":2,"folder_task_id":-1},
            {"fild_id":"gone","file_name":"Gone.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":4,"nState":2,"folder_task_id":-1},
            {"fild_id":"a","file_name":"a.txt","file_dir":"601/Maths/","zone_id":601,"folder_id":7,"nTaskNo":0,"nFileSize":1,"nState":2,"folder_task_id":7}],
          "uploadtask":[{"fild_id":"u1","file_name":"up.txt","file_dir":"601/","zone_id":601,"folder_id":0,"nTaskNo":0,"nFileSize":3,"nState":2}],
          "downloadfoldertask":[{"file_name":"Maths","file_dir":"601/","zone_id":601,"folder_id":7,"nFolderSize":1,"nState":-1}]})");
        open();
    }
    template <class Screen>
    Screen* show(Screen* screen) {
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        // The director switches to a pushed scene on its next frame; until then the old scene is
        // still the current one.
        harness.step();
        return screen;
    }
    void leave() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // Returns rows.size() when no row has the name. Rows move between groups as their state
    // changes, so look the index up again after each change.
    static size_t rowOf(const std::vector<vqClassSpaceTransferRow>& rows, const std::string& name) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (vqClassSpaceTransferRows::NameOf(rows[i]) == name)
                return i;
        }
        return rows.size();
    }

    vqtest::RecordingPlatform platform;
    // Registered after the platform it points to is built, and taken away before that is
    // destroyed.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
};

TEST_F(ClassSpaceTransferLists, RowsListFoldersNotTheirFilesAndAFinishedDownloadOpensOnlyWhenOnDisk) {
    CClassSpaceTransferScene* list = show(CClassSpaceTransferScene::create());
    ASSERT_NE(nullptr, list);
    std::vector<std::string> names;
    for (const vqClassSpaceTransferRow& row : list->Rows())
        names.push_back(vqClassSpaceTransferRows::NameOf(row));
    // The paused folder first, then the finished single files; the folder's file has no row.
    EXPECT_EQ((std::vector<std::string>{"Maths", "Kept.txt", "Gone.txt"}), names);
    EXPECT_EQ(vqClassSpaceTransferRow::kPaused, list->Rows()[0].mode);
    // The record says finished, but the file is looked for on disk before anything is opened.
    list->OnAction(rowOf(list->Rows(), "Gone.txt"));
    EXPECT_EQ("@msg_classspace_no_file", dialogs.boxTexts().back());
    list->OnAction(rowOf(list->Rows(), "Kept.txt"));
    // Opening waits for the user's yes, so nothing reaches the platform before this press.
    dialogs.press(vqAnswers::kOk);
    // One entry in all also shows that the tap on Gone.txt opened nothing.
    ASSERT_EQ(1u, platform.opened.size());
    EXPECT_EQ(CClassSpaceManagement::DownloadedFilePath(*download("kept")), platform.opened.front());
    // A finished upload does nothing when tapped.
    list->SetTab(vqClassSpaceTransferRows::kUploadTab);
    const size_t boxes = dialogs.boxes.size();
    list->OnAction(0);
    EXPECT_EQ(boxes, dialogs.boxes.size());
    leave();
}

TEST_F(ClassSpaceTransferLists, TheDeleteScreenDeletesOnlyTickedRowsAndOnlyWhenTheUserSaysYes) {
    // 0 selects the download tab; the upload test below passes 1.
    CClassSpaceTransferDeleteScene* remover = show(CClassSpaceTransferDeleteScene::create(0));
    ASSERT_NE(nullptr, remover);
    // The blank in front belongs to the node's name, and the lookup needs it.
    auto* deleteButton = dynamic_cast<CLCButton*>(named(" delete"));
    ASSERT_NE(nullptr, deleteButton);
    EXPECT_TRUE(deleteButton->IsDisabled());
    remover->ToggleTick(rowOf(remover->Rows(), "Maths"));
    EXPECT_FALSE(deleteButton->IsDisabled());
    // One ticked row out of three is enough to turn the button to clearing; it does not wait until
    // all are ticked.
    EXPECT_EQ("None", dynamic_cast<CLCButton*>(named("Multi_check"))->title);
    remover->Delete();
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(1u, manager->Folders().size()) << "no deletes nothing";
    // The refusal left the tick in place, so the same row is up for deletion again.
    remover->Delete();
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_TRUE(manager->Folders().empty());
    // The folder's file had no row to tick; its record goes because its folder does.
    EXPECT_EQ(nullptr, download("a"));
    EXPECT_EQ("<missing>", downloaded("601/Maths/a.txt"));
    EXPECT_NE(nullptr, download("kept")) << "rows not ticked stay";
    EXPECT_EQ("kept", downloaded("601/Kept.txt"));
}

TEST_F(ClassSpaceTransferLists, AFinishedFolderDownloadIsShownInTheFileManagerOnceTheUserSaysOpen) {
    // The manager's own list, which its records refresh.
    ASSERT_TRUE(manager->ShowScene(CClassSpaceManagement::kTransferView));
    harness.step();
    auto* list = dynamic_cast<CClassSpaceTransferScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(nullptr, list);
    // Every file of the paused folder is on disk already: a tap finishes it at once and lists it anew.
    ASSERT_EQ(vqClassSpaceTransferRow::kPaused, list->Rows()[rowOf(list->Rows(), "Maths")].mode);
    list->OnAction(rowOf(list->Rows(), "Maths"));
    // No step in between: the tap itself settles the folder, as there is no job to wait for.
    ASSERT_EQ(kTransferFinished, manager->Folders().front()->state);
    // The finished row no longer stands where the paused one did, so the old index would be wrong.
    const size_t folder = rowOf(list->Rows(), "Maths");
    ASSERT_LT(folder, list->Rows().size());
    EXPECT_EQ(vqClassSpaceTransferRow::kFinished, list->Rows()[folder].mode);
    list->OnAction(folder);
    dialogs.press(vqAnswers::kCancel);
    EXPECT_TRUE(platform.shownInFileManager.empty());
    list->OnAction(folder);
    dialogs.press(vqAnswers::kOk);
    const std::string path = CClassSpaceManagement::DownloadedFolderPath(*manager->Folders().front());
    EXPECT_EQ(std::vector<std::string>{path}, platform.shownInFileManager);
    EXPECT_TRUE(platform.opened.empty()) << "a folder is never handed to the document opener";
}

TEST_F(ClassSpaceTransferLists, TheToggleStartsOrPausesEveryUnfinishedRowAndTheBadgeCountsWhatRuns) {
    vqtest::CannedReply held;
    held.contentType = "application/octet-stream";
    held.body = "slow bytes";
    // Keeps the download running for as long as the test needs; without it the bytes could arrive
    // before the toggle is tried.
    held.holdUntilReleased = true;
    server.on("GET", "/rest/dl/slow.txt", held);
    CClassSpaceDownloadInfo slow;
    slow.zoneId = 601;
    slow.fileId = "slow";
    slow.fileName = "slow.txt";
    slow.fileDir = "601/";
    ASSERT_TRUE(manager->StartDownload(slow, true));
    ASSERT_TRUE(manager->ShowScene(CClassSpaceManagement::kTransferView));
    harness.step();
    auto* list = dynamic_cast<CClassSpaceTransferScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(nullptr, list);
    cocos2d::CCNode* badge = named("number");
    ASSERT_NE(nullptr, badge);
    // Brings the badge up to date now that the scene that shows it exists.
    manager->UpdateRunningCount();
    EXPECT_TRUE(badge->isVisible());

    // false pauses and true starts. Pausing leaves the record unfinished, so the second call can
    // pick it up again.
    list->ToggleAll(false);
    EXPECT_EQ(0, manager->CountRunning());
    EXPECT_FALSE(badge->isVisible()) << "no badge below one";
    EXPECT_NE(kTransferFinished, download("slow")->state);

    // Started again: the paused folder too, whose files are all on disk, so it finishes at once.
    list->ToggleAll(true);
    EXPECT_EQ(kTransferFinished, manager->Folders().front()->state);
    // Only the slow file counts: the folder went straight to finished without a job.
    EXPECT_EQ(1, manager->CountRunning());
    EXPECT_TRUE(badge->isVisible());
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return download("slow")->state == kTransferFinished; }));
    EXPECT_EQ("slow bytes", downloaded("601/slow.txt"));
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ClassSpaceTransferLists, AnUploadTabOfFinishedRowsOffersNoToggleAndItsRowsGoWithoutAsking) {
    CClassSpaceTransferScene* list = show(CClassSpaceTransferScene::create());
    ASSERT_NE(nullptr, list);
    auto* toggle = dynamic_cast<CLCCheckButton*>(named("CheckBox_3"));
    ASSERT_NE(nullptr, toggle);
    // The paused folder can be started together with the rest.
    EXPECT_TRUE(toggle->isTouchEnabled());
    list->SetTab(vqClassSpaceTransferRows::kUploadTab);
    // The one upload is finished, which leaves nothing for the toggle to act on.
    ASSERT_EQ(1u, list->Rows().size());
    EXPECT_FALSE(toggle->isTouchEnabled()) << "nothing unfinished to start or pause";
    leave();

    CClassSpaceTransferDeleteScene* remover = show(CClassSpaceTransferDeleteScene::create(1));
    ASSERT_NE(nullptr, remover);
    auto* all = dynamic_cast<CLCButton*>(named("Multi_check"));
    ASSERT_NE(nullptr, all);
    EXPECT_EQ("All", all->title);
    remover->ToggleTick(0);
    EXPECT_EQ("None", all->title);
    // Earlier steps may have opened boxes, so the test compares with this count and not with zero.
    const size_t boxes = dialogs.boxes.size();
    remover->Delete();
    harness.step();
    EXPECT_EQ(boxes, dialogs.boxes.size()) << "uploads are deleted without asking";
    EXPECT_TRUE(manager->Uploads().empty());
    // The screen closes itself after deleting. Only the address is compared here; the object is
    // not touched.
    EXPECT_NE(remover, CEasyScene::GetCurrentScene());
    EXPECT_EQ(1u, manager->Folders().size()) << "the download tab is left alone";
}

}  // namespace

namespace {

TEST_F(ClassSpaceManager, AFolderListedAsItsOwnChildIsCutAtTheDepthLimitAndNamesStayInside) {
    serveFile("x.txt", "loop file");
    // Every folder holds itself again and a file whose name tries to climb out of the class folder.
    server.on("POST", "/rest/skydrive/getrsc.ashx", [](const vqtest::RecordedRequest& request) {
        const std::string folder = request.formValue("folder_id");
        return vqtest::jsonReply(R"({"result":0,"total":2,"data":[{"folder_id":)" + folder +
                                 R"(,"res_name":"../up","type":1},{"folder_id":)" + folder +
                                 R"(,"res_id":"x","res_name":"../../evil.txt","type":2}]})");
    });
    open();
    CClassSpaceFolderDownloader* downloader = CClassSpaceFolderDownloader::create();
    // Holds the downloader across the steps below, where an autoreleased object would otherwise go
    // with the pool; the release at the end matches it.
    downloader->retain();
    CClassSpaceFileInfo folder;
    folder.folder_id = 7;
    folder.type = CClassSpaceFileInfo::kFolder;
    folder.res_name = "Loop";
    folder.path = "601/";
    ASSERT_TRUE(downloader->Start(folder, {601, 201, kClassSpaceTeacher, true}));
    ASSERT_TRUE(harness.stepUntil([&] { return manager->Folders().front()->state == kTransferFinished; }));
    // Each level costs one listing and yields one file, so requests and records both equal the
    // depth limit.
    EXPECT_EQ(static_cast<size_t>(CClassSpaceFolderDownloader::kMaxDepth),
              server.requestsTo("/rest/skydrive/getrsc.ashx").size());
    // All these records share the file id "x" and differ in their folder, so a repeated id does
    // not merge them.
    EXPECT_EQ(static_cast<size_t>(CClassSpaceFolderDownloader::kMaxDepth), manager->Downloads().size());
    // Each slash turns into an underscore: "../../evil.txt" is saved as ".._.._evil.txt", and the
    // subfolder "../up" becomes ".._up".
    EXPECT_EQ("loop file", downloaded("601/Loop/.._.._evil.txt"));
    EXPECT_EQ("loop file", downloaded("601/Loop/.._up/.._.._evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(
        std::filesystem::path(GetClassSpaceDir()).parent_path().parent_path() / "evil.txt"));
    // Lets the remaining jobs report before the downloader is released.
    ASSERT_TRUE(settled());
    downloader->release();
}

}  // namespace
