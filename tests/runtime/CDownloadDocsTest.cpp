/*
 * Downloads documents through the real download cache from a fake HTTP server, and checks the
 * saved files, the dialogs shown and what the platform is asked to open. A test registers a reply
 * with serve, queues items on the shared CDownloadDocs object and steps the harness until the
 * batch reports its end. That object outlives a single test, so the fixture sets its folder,
 * asking mode and handler before each one and clears it afterwards. Two further tests check the
 * rules for file names and for opening files without downloading anything.
 */
#include "runtime/CDownloadDocs.h"

#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqOpenResourceFile.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/runtime/DownloadFixture.h"
#include "tests/runtime/InstalledTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests compare against these texts. The first document of two shows "file 1 of 2", and a
// search for "open " in the boxes finds the question whether to open a file.
constexpr const char* kDocTables = R"({"RscStrings": {},
  "MsgStrings": {"msg_downloading_o": "file %d of %d", "rsc_open_confirm": "open %s?",
                 "rsc_download_failed": "failed"}})";

class DocEvents : public cocos2d::CCObject {
public:
    bool OnDocsEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

class DownloadDocsTest : public ::testing::Test {
protected:
    DownloadDocsTest()
        : tables(kDocTables),
          registeredApp(&app),
          registeredPlatform(&platform),
          registeredDialogs(&dialogs) {
        // The server's address is only known at run time, so the app gets it here, before any
        // download starts.
        app.baseUrl = server.baseUrl();
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        platform.saveFolder = (harness.home().root() / "docs").string();
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        // Drops a folder left by an earlier test. With asking on, the batch takes its folder from
        // platform.saveFolder.
        docs->SetFolder("");
        docs->SetAskFolder(true);
        docs->SetHandler(&events, event_selector(DocEvents::OnDocsEvent), nullptr);
    }
    ~DownloadDocsTest() override {
        // The batch is cleared and the handler removed while events still exists. The step then
        // lets waiting UI work run before the background thread goes.
        docs->Clear();
        docs->ClearHandler();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // Returns the full address to download from. Without this call the server has no reply for the
    // name, which one test uses to make a download fail.
    std::string serve(const std::string& name, const std::string& body) {
        vqtest::CannedReply reply;
        reply.body = body;
        server.on("GET", "/docs/" + name, reply);
        return server.baseUrl() + "/docs/" + name;
    }
    // True for a failed batch as well as a finished one, so callers must check the files for the
    // outcome. It looks at all recorded ids: clear them before a second batch, or it returns at
    // once.
    bool finished() {
        return harness.stepUntil([&] {
            for (int id : events.ids)
                if (id == CDownloadDocs::kAllDone || id == CDownloadDocs::kFailed)
                    return true;
            return false;
        });
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    runtime_test::InstalledTables tables;
    runtime_test::DownloadApp app;
    vqtest::RecordingPlatform platform;
    vqtest::RecordingDialogs dialogs;
    // The registrations are declared after the objects they point to, so they are undone first.
    vqtest::ScopedAppServices registeredApp;
    vqtest::ScopedService<CPlatformInterface> registeredPlatform;
    vqtest::ScopedService<vqDialogServices> registeredDialogs;
    CDownloadDocs* docs = CDownloadDocs::Get();
    DocEvents events;
};

TEST_F(DownloadDocsTest, SingleDocumentLandsInThePickedFolderAndOpensOnlyWhenConfirmed) {
    std::string url = serve("report.pdf", "pdf bytes");
    // The address says report.pdf and the item ../../Report.pdf: the file takes the item's name,
    // without its climbing.
    docs->DownloadOne(vqDocItem{url, "../../Report.pdf", false}, true);
    ASSERT_TRUE(finished());
    EXPECT_EQ(1, platform.folderAsks);
    EXPECT_EQ("pdf bytes", harness.home().readFile("docs/Report.pdf"));
    EXPECT_FALSE(fs::exists(harness.home().root() / "Report.pdf"));
    ASSERT_FALSE(dialogs.texts.empty());
    EXPECT_EQ("file 1 of 1", dialogs.texts.front());
    ASSERT_FALSE(dialogs.boxes.empty());
    std::string path = (harness.home().root() / "docs" / "Report.pdf").string();
    EXPECT_EQ("open " + path + "?", dialogs.boxes.back().text);
    // Asking alone opens nothing; the file goes to the platform only after the OK press below.
    EXPECT_TRUE(platform.opened.empty());
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(std::vector<std::string>{path}, platform.opened);
}

TEST_F(DownloadDocsTest, SeveralDocumentsAreNumberedAndNeverOpened) {
    docs->AddItems({{serve("a.pdf", "A"), "a.pdf", false}, {serve("b.pdf", "B"), "b.pdf", false}});
    // Differs from the first address only in letter case, so it is dropped in spite of its other
    // file name, and the total stays at 2.
    docs->AddItem({server.baseUrl() + "/DOCS/A.PDF", "again.pdf", false});  // the same path
    ASSERT_TRUE(docs->Start());
    EXPECT_EQ(2, docs->GetTotal());
    ASSERT_TRUE(finished());
    EXPECT_EQ("A", harness.home().readFile("docs/a.pdf"));
    EXPECT_EQ("B", harness.home().readFile("docs/b.pdf"));
    EXPECT_EQ("file 1 of 2", dialogs.texts.front());
    EXPECT_EQ(2, docs->GetFinished());
    for (const auto& box : dialogs.boxes)
        EXPECT_EQ(std::string::npos, box.text.find("open ")) << box.text;
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(DownloadDocsTest, ProgramsAreNeverOfferedForOpeningAndACancelledFolderStartsNothing) {
    std::string url = serve("setup.sh", "#!/bin/sh");
    // An empty folder stands for a user who cancelled the folder choice.
    platform.saveFolder.clear();
    docs->AddItem({url, "setup.sh", false});
    EXPECT_FALSE(docs->Start());
    harness.step();
    EXPECT_TRUE(server.requests().empty());

    platform.saveFolder = (harness.home().root() / "docs").string();
    // The item is not added again: a cancelled folder choice leaves it queued for the next Start.
    ASSERT_TRUE(docs->Start());
    ASSERT_TRUE(finished());
    // The script is saved like other files; it is only the offer to open it that must not come.
    EXPECT_EQ("#!/bin/sh", harness.home().readFile("docs/setup.sh"));
    for (const auto& box : dialogs.boxes)
        EXPECT_EQ(std::string::npos, box.text.find("open ")) << box.text;
}

// A progress box the user closed by other means than its button ends the batch like its cancel button.
TEST_F(DownloadDocsTest, ClosingTheProgressBoxClearsTheBatch) {
    vqtest::CannedReply held;
    // Keeps the first download unfinished, so the batch can't end by itself before the box is
    // closed.
    held.holdUntilReleased = true;
    held.body = "slow";
    server.on("GET", "/docs/slow.pdf", held);
    docs->AddItems({{server.baseUrl() + "/docs/slow.pdf", "slow.pdf", false},
                    {serve("quick.pdf", "Q"), "quick.pdf", false}});
    ASSERT_TRUE(docs->Start());
    ASSERT_TRUE(server.waitForRequests(1));
    // Set only after a request has arrived, so the box is closed in the middle of a transfer.
    dialogs.lastBoxDismissed = true;
    ASSERT_TRUE(harness.stepUntil([&] {
        return std::find(events.ids.begin(), events.ids.end(), CDownloadDocs::kCleared) != events.ids.end();
    }));
    // Still just the progress box: clearing the batch brings up no further one.
    EXPECT_EQ(1u, dialogs.boxes.size());
    // The reply arrives after the batch was cleared and must not leave a file behind.
    server.release();
    harness.steps(3);
    EXPECT_FALSE(fs::exists(harness.home().root() / "docs" / "slow.pdf"));
}

// The user's own copy is replaced only by a whole new one, never lost to a failed download.
TEST_F(DownloadDocsTest, ReplacingKeepsTheUsersFileUntilTheNewOneIsWhole) {
    struct Case {
        const char* name;
        bool replace;
        bool served;
        const char* kept;
    };
    // Without replace the user's file stays although a new one is served. With replace it changes
    // to "theirs", but only if the download succeeds; the unserved one leaves "mine".
    const Case cases[] = {
        {"kept.pdf", false, true, "mine"},
        {"replaced.pdf", true, true, "theirs"},
        {"failed.pdf", true, false, "mine"},
    };
    for (const Case& c : cases) {
        harness.home().writeFile(std::string("docs/") + c.name, "mine");
        std::string url = server.baseUrl() + "/docs/" + c.name;
        if (c.served)
            serve(c.name, "theirs");
        // The end of the previous case would otherwise satisfy finished before this download has
        // run.
        events.ids.clear();
        // Uses the folder set below instead of asking for one.
        docs->SetAskFolder(false);
        docs->SetFolder((harness.home().root() / "docs").string() + "/");
        docs->DownloadOne(vqDocItem{url, c.name, c.replace}, false);
        ASSERT_TRUE(finished()) << c.name;
        EXPECT_EQ(c.kept, harness.home().readFile(std::string("docs/") + c.name)) << c.name;
    }
}

TEST(DownloadDocsNames, SavedNamesStayOneEntryAndOnlyDocumentsOpen) {
    EXPECT_EQ("Report.pdf", CDownloadDocs::SafeName("../../Report.pdf"));
    EXPECT_EQ("x.doc", CDownloadDocs::SafeName("C:\\temp\\x.doc"));
    // A drive without a backslash after it is cut off too, not only a full path.
    EXPECT_EQ("evil.txt", CDownloadDocs::SafeName("C:evil.txt"));
    // The line break is removed and the rest joined, giving "ab.pdf".
    EXPECT_EQ("ab.pdf", CDownloadDocs::SafeName("a\nb.pdf"));
    // An empty result means that the name has nothing usable left.
    EXPECT_EQ("", CDownloadDocs::SafeName(".."));
    // Letter case doesn't matter, as b.DOCX shows.
    for (const char* name : {"a.pdf", "b.DOCX", "c.mp4", "d.jpg"})
        EXPECT_TRUE(CDownloadDocs::IsOpenableType(name)) << name;
    // The last extension decides, so e.pdf.sh counts as a script, and a name without an extension
    // is refused.
    for (const char* name : {"a.exe", "b.sh", "c.desktop", "d", "e.pdf.sh", "f.py"})
        EXPECT_FALSE(CDownloadDocs::IsOpenableType(name)) << name;
}

TEST_F(DownloadDocsTest, DownloadedResourcesOpenOnlyWhenTheyAreDocuments) {
    app.downloadDir = (harness.home().root() / "download").string() + "/";
    harness.home().writeFile("download/notes.pdf", "pdf");
    harness.home().writeFile("download/run.sh", "#!/bin/sh");
    // True doesn't mean that the file was opened: this one doesn't exist, and it never reaches the
    // platform.
    EXPECT_TRUE(OpenResourceFile("files/missing.pdf"));
    EXPECT_TRUE(OpenResourceFile("files/notes.pdf"));
    EXPECT_FALSE(OpenResourceFile("files/run.sh"));
    // files/notes.pdf is looked up by its base name in the app's download folder.
    EXPECT_EQ(std::vector<std::string>{app.downloadDir + "notes.pdf"}, platform.opened);
    ASSERT_EQ(1u, dialogs.toasts.size());
    EXPECT_EQ("@doc_open_fail", dialogs.toasts[0].text);
}

}  // namespace
