/*
 * Checks how resource files are named, fetched and opened on this computer. The naming tests call
 * the download plan directly, one of them against a real temporary folder. The screen tests run
 * against a test server and a recording platform, with the resource folder setting pointed at a
 * directory of their own. The download history is shared by the whole process, so it is reset
 * before and after each screen test.
 */
#include "app/public/vqAppSettings.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscDownloader.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "features/ebook/rsc/vqRscDownloadPlan.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(BookResourceDownloadNames, NamesFromTheServerBecomeOneEntryOfTheFolder) {
    // Slashes and the tab become "_", while ? * | and & are removed. A name with a leading dot is
    // refused, and this is judged after the removal: "&." shrinks to "." and ends up empty.
    const struct {
        const char* name;
        const char* cleaned;
    } cases[] = {
        {"plan.doc", "plan.doc"},     {"a/b\\c.doc", "a_b_c.doc"}, {"..", ""}, {".", ""},  {".hidden", ""},
        {"what?*|&.pdf", "what.pdf"}, {"tab\there", "tab_here"},   {"", ""},   {"&.", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cleaned, vqRscDownloadPlan::CleanName(c.name)) << c.name;
    // Long names are cut to 200 characters.
    EXPECT_EQ(200u, vqRscDownloadPlan::CleanName(std::string(4000, 'n')).size());
}

TEST(BookResourceDownloadNames, ANameTakenInTheFolderOrTheBatchGetsTheNextNumber) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vq-ebook-names-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* existing : {"a.doc", "a(1).doc", "b"})
        ASSERT_TRUE(vq_write_file((folder / existing).string().c_str(), "x", 1));
    // a.doc and a(1).doc exist, so the first item becomes a(2).doc. X.pdf clashes with x.pdf of
    // the same batch, since case is ignored here. A number already in the name is counted on, so
    // the second r(9).txt turns into r(10).txt and not r(9)(1).txt.
    const std::vector<vqRscDownloadItem> items = {
        {"http://h/1", "a.doc"},    {"http://h/2", "x.pdf"},    {"http://h/3", "X.pdf"},
        {"http://h/4", "b"},        {"http://h/5", "../up"},    {"http://h/dir/c.png?s=1", ""},
        {"http://h/6", "r(9).txt"}, {"http://h/7", "r(9).txt"},
    };
    const std::vector<vqRscDownloadItem> planned = vqRscDownloadPlan::Plan(folder.string(), items);
    std::vector<std::string> names;
    for (const vqRscDownloadItem& item : planned)
        names.push_back(item.name);
    // Eight items give seven names. "../up" cleans to nothing and is dropped, whereas an item that
    // came without a name takes the last part of its address, without the query.
    const std::vector<std::string> expected = {"a(2).doc", "x.pdf",    "X(1).pdf", "b(1)",
                                               "c.png",    "r(9).txt", "r(10).txt"};
    EXPECT_EQ(expected, names);
    fs::remove_all(folder);
}

class BookResourceDownload : public ebooktest::EbookScreen {
protected:
    void SetUp() override {
        EbookScreen::SetUp();
        CRscDownloadHistroyMng::Get().Reset();
        base = harness.home().root() / "resources";
        fs::remove_all(base);
        fs::create_directories(base);
        vqApp::GetShareSettings()->setChildString("setting", "book_rsc_folder", base.string().c_str());
    }
    void TearDown() override {
        CRscDownloadHistroyMng::Get().Reset();
        fs::remove_all(base);
    }
    fs::path base;
    // Members are built in this order and destroyed in reverse, so the platform exists for as long
    // as it is registered.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::ScopedAppServices appRegistered{app};
};

TEST_F(BookResourceDownload, ADownloadedFileOpensOnlyWhenItIsADocumentOrMedia) {
    const struct {
        const char* name;
        bool opened;
    } cases[] = {{"a.pdf", true},  {"a.mp4", true},  {"a.jpg", true}, {"a.zip", false},
                 {"a.swf", false}, {"a.exe", false}, {"noext", false}};
    for (const auto& c : cases) {
        // The records are emptied for each case so that the counts below belong to one file. The
        // test writes none of these files, so the choice rests on the name.
        platform.opened.clear();
        platform.shownInFileManager.clear();
        CBookRscDownloader::OpenDownloadedFile((base / c.name).string());
        EXPECT_EQ(c.opened ? 1u : 0u, platform.opened.size()) << c.name;
        EXPECT_EQ(c.opened ? 0u : 1u, platform.shownInFileManager.size()) << c.name;
    }
}

TEST_F(BookResourceDownload, AFailedFileEndsTheBatchAndRecordsNothing) {
    server.on("GET", "/f/gone.doc", vqtest::jsonReply("missing", 404));
    CBookInfo* shown = book("[" + ebooktest::Page(1, "") + "]", R"([{"index_id":5,"name":"U","page":"1"}])");
    shown->book_name = "Reader";
    CBookRscDownloader* downloader = CBookRscDownloader::create(shown, 5);
    // The downloader has to outlive the frames stepped below, so the test holds a reference until
    // the release at the end.
    downloader->retain();
    vqJson form;
    const std::string gone = server.baseUrl() + "/f/gone.doc";
    ASSERT_TRUE(form.parse((R"({"medtype":1,"rsc":")" + gone + "\"}").c_str()));
    // True only means that the download has started. The 404 arrives while the harness steps,
    // which is why the outcome is checked after IsRunning turns false.
    ASSERT_TRUE(downloader->DownloadRsc(CBookRscBase::CreateFromJson(form, false), false));
    ASSERT_TRUE(harness.stepUntil([&] { return !downloader->IsRunning(); }));
    EXPECT_TRUE(server.requestsTo("/ebook/res_download ").empty());
    EXPECT_EQ(nullptr, CRscDownloadHistroyMng::Get().Find(gone.c_str()));
    downloader->release();
}

}  // namespace
