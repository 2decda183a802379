#include "app/public/CResourceRef.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqFileSystem.h"
#include "features/organization/add/vqNewOrganizationImportMultiScene.h"
#include "features/organization/vqOrgScreens.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingUploadBatches.h"
#include "testing/SpreadsheetFiles.h"
#include "tests/features/organization/OrgAddingFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kTemplate = "/platform/import/getteacherfilename";
constexpr const char* kImport = "/platform/import/importteacherexceltoschool";
constexpr int kCancelled = 0;
constexpr int kFailed = 2;
constexpr int kUploaded = 3;

class OrgTeacherSheetImport : public OrgAddingFixture {
protected:
    ~OrgTeacherSheetImport() override { server.stop(); }
    void SetUp() override {
        startAdding();
        server.on("POST", kTemplate, [this](const RecordedRequest&) { return jsonReply(templateReply); });
        server.on("POST", kImport, [this](const RecordedRequest&) { return jsonReply(importReply); });
    }
    vqNewOrganizationImportMultiScene* open() {
        vqOrgScreens::OpenTeacherSheetImport(added);
        harness.step();
        settle();
        return running<vqNewOrganizationImportMultiScene>();
    }
    static CLCBase* named(vqNewOrganizationImportMultiScene* screen, const char* name) {
        return static_cast<CLCBase*>(screen->rootControl)->FindByName(name);
    }
    // A picked file as the pick flow hands it over: an upload copy with the workbook's bytes.
    void pick(vqNewOrganizationImportMultiScene* screen, const std::string& id, const std::string& shown,
              const std::string& bytes) {
        const std::string path = CResourceRef("imfile", id.c_str()).GetLocalPath();
        vq_make_parent_dirs(path.c_str());
        ASSERT_TRUE(vq_write_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
        screen->OnReturnDocument(id.c_str(), shown.c_str());
    }
    void pickUploaded(vqNewOrganizationImportMultiScene* screen) {
        pick(screen, "d41d8.xlsx", "Teachers.xlsx", workbook);
        uploads.report(kUploaded);
    }
    void tapImport(vqNewOrganizationImportMultiScene* screen) {
        click(named(screen, "Button_90"));
        settle();
    }
    // The rows of the result list by the template each was made of, with its first label's text.
    static std::vector<std::string> rows(vqNewOrganizationImportMultiScene* screen) {
        std::vector<std::string> shown;
        CListView* list = screen->resultList->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(screen->resultList->GetItemAt(i));
            if (!row)
                continue;
            const char* label = row->name == "Panel_19"   ? "Label_20_0"
                                : row->name == "Panel_28" ? "Label_30"
                                : row->name == "Panel_20" ? "Label_22"
                                                          : "Label_32";
            shown.push_back(row->name + ":" + textOf(row, label));
        }
        return shown;
    }

    std::string templateReply = R"({"result":0,"data":{"filename":"tpl/teachers.xlsx"}})";
    std::string importReply = R"({"result":0,"data":{"result":[]}})";
    std::string workbook = XlsxOfRows({{"Name", "Mobile", "Gender"}, {"ZhouLi", "13712340002", "2"}});
    vqOrgChangedFlag added = MakeChangedFlag();
    RecordingUploadBatches uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    RecordingPlatform platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(OrgTeacherSheetImport, TheTemplateIsSavedUnderTodaysNameWithAWorkbookExtension) {
    const int64_t now = 1767225600;
    const std::string dated = "Teachers " + std::to_string(vq_date_number(&now));
    const struct {
        std::string server;
        std::string saved;
    } cases[] = {
        {"teachers.xlsx", dated + ".xlsx"},
        {"teachers.xls", dated + ".xls"},
        {"teachers", dated + ".xls"},
        {"teachers.csv", dated + ".xls"},
        {"a.b.xlsx", dated + ".xls"},
        {"", dated + ".xls"},
        {"http://127.0.0.1:8080/rest/dl/teacher-import-template.xlsx", dated + ".xlsx"},
        {"http://127.0.0.1/rest/dl/t.xlsx?v=2", dated + ".xlsx"},
        {"../../etc/passwd", dated + ".xls"},
        {"t.xls\x01", dated + ".xls"},
        {std::string(1024, 'a') + ".xlsx", dated + ".xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vqNewOrganizationImportMultiScene::TemplateFileName(c.server, now), c.saved) << c.server.size();
}

TEST_F(OrgTeacherSheetImport, TheTemplateNameIsAskedOnceAndADownloadBeforeItWaitsForIt) {
    templateReply = R"({"result":1,"msg":"Not now"})";
    vqNewOrganizationImportMultiScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(server.requestsTo(kTemplate).size(), 1u);
    EXPECT_TRUE(screen->templateDoc.path.empty());
    EXPECT_TRUE(screen->templateDoc.replace) << "a file of that name is replaced once the new one is complete";

    templateReply = R"({"result":0,"data":{"filename":"tpl/teachers.xlsx"}})";
    platform.saveFolder.clear();  // the folder question is cancelled: nothing is saved
    click(named(screen, "Button_80"));
    settle();
    EXPECT_EQ(server.requestsTo(kTemplate).size(), 2u) << "the name is asked for first";
    EXPECT_EQ(platform.folderAsks, 1) << "the download followed the name";
    EXPECT_EQ(screen->templateDoc.path, "tpl/teachers.xlsx");
    const int64_t now = vq_now();
    EXPECT_EQ(screen->templateDoc.name, vqNewOrganizationImportMultiScene::TemplateFileName("teachers.xlsx", now));

    // A later entry asks nothing.
    vqOrgScreens::OpenTitleChoice(&screen->failedCount, nullptr);
    harness.step();
    harness.director().popScene();
    harness.step();
    settle();
    EXPECT_EQ(server.requestsTo(kTemplate).size(), 2u);
}

TEST_F(OrgTeacherSheetImport, OnlyAWorkbookTheServerReceivedInFullIsImported) {
    vqNewOrganizationImportMultiScene* screen = open();
    ASSERT_NE(nullptr, screen);
    tapImport(screen);
    EXPECT_EQ(lastBox(), "Pick a file first");

    struct Pick {
        const char* id;
        const char* shown;
        std::string bytes;
        const char* box;  // null: taken
    } const refused[] = {
        {"n1.txt", "notes.txt", "hello", "<none>"},
        {"n2.xlsx", "notes.xlsx", "Name,Mobile\nLi,137\n", "Not a workbook"},
        {"n3.xls", "picture.xls", "\x89PNG\r\n", "Not a workbook"},
    };
    for (const Pick& p : refused) {
        SCOPED_TRACE(p.shown);
        dialogs.boxes.clear();
        pick(screen, p.id, p.shown, p.bytes);
        EXPECT_EQ(screen->pickedFileId, "");
        EXPECT_EQ(screen->fileNameLabel->text, "");
        EXPECT_FALSE(screen->removeFileButton->isVisible());
        EXPECT_EQ(lastBox(), p.box);
    }
    EXPECT_EQ(uploads.batches, 0) << "nothing refused is uploaded";

    struct Case {
        int step;
        bool kept;
    } const steps[] = {{kCancelled, false}, {kFailed, false}, {kUploaded, true}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.step);
        pick(screen, "d41d8.xlsx", "Teachers of the new term.xlsx", workbook);
        EXPECT_EQ(screen->fileNameLabel->text, "Teachers of the new term.xlsx");
        EXPECT_TRUE(screen->removeFileButton->isVisible());
        EXPECT_EQ(screen->GetImportableFile(), "") << "not while the upload runs";
        const size_t before = server.requestsTo(kImport).size();
        tapImport(screen);
        EXPECT_EQ(server.requestsTo(kImport).size(), before);
        uploads.report(c.step);
        EXPECT_EQ(screen->GetImportableFile(), c.kept ? "d41d8.xlsx" : "");
        EXPECT_EQ(screen->fileNameLabel->text, c.kept ? "Teachers of the new term.xlsx" : "");
    }
    EXPECT_EQ(uploads.batches, 3) << "each pick has a batch of its own";
    tapImport(screen);
    ASSERT_EQ(server.requestsTo(kImport).size(), 1u);
    EXPECT_EQ(formValue(kImport, "zone_id"), "501");
    EXPECT_EQ(formValue(kImport, "filename"), "d41d8.xlsx") << "the upload's id, never a local path";
}

TEST_F(OrgTeacherSheetImport, TheResultPageShowsFailedAndImportedRowsAndLeadsOn) {
    struct Case {
        const char* rows;
        std::vector<std::string> shown;
        int afterButton;  // the page "Button_25" leads to
    } const cases[] = {
        {R"([{"name":"ZhouLi","phone":"137","code":1,"msg":"Bad phone"},{"name":"Wu","code":5,"msg":"@server_says"}])",
         {"Panel_19:2 rows", "Panel_28:ZhouLi", "Panel_28:Wu", "Panel_20:0 rows"},
         vqNewOrganizationImportMultiScene::kPickPage},
        {R"([{"name":"ZhouLi","phone":"137","code":0},{"name":"XuJie","code":0}])",
         {"Panel_20:2 rows", "Panel_29:ZhouLi", "Panel_29:XuJie"},
         vqNewOrganizationImportMultiScene::kDonePage},
        {R"([{"name":"A","code":0},{"name":"B","code":"x","msg":"?"},7,"row",{"name":{"x":1},"code":3}])",
         {"Panel_19:1 rows", "Panel_28:", "Panel_20:2 rows", "Panel_29:A", "Panel_29:B"},
         vqNewOrganizationImportMultiScene::kPickPage},
        {R"({"not":"an array"})", {"Panel_20:0 rows"}, vqNewOrganizationImportMultiScene::kDonePage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        *added = false;
        importReply = std::string(R"({"result":0,"data":{"result":)") + c.rows + "}}";
        vqNewOrganizationImportMultiScene* screen = open();
        ASSERT_NE(nullptr, screen);
        pickUploaded(screen);
        tapImport(screen);
        ASSERT_EQ(screen->pageMode, vqNewOrganizationImportMultiScene::kResultPage);
        EXPECT_TRUE(*added);
        EXPECT_EQ(rows(screen), c.shown);
        click(named(screen, "Button_25"));
        EXPECT_EQ(screen->pageMode, c.afterButton);
        if (c.afterButton == vqNewOrganizationImportMultiScene::kPickPage) {
            EXPECT_EQ(screen->GetImportableFile(), "") << "the corrected file is picked again";
        } else {
            click(named(screen, "Button_22"));
            harness.step();
            EXPECT_EQ(running<vqNewOrganizationImportMultiScene>(), nullptr) << "closed";
            continue;
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgTeacherSheetImport, AFailedRowShowsItsWholeMessageAndOldRowsGoWithTheirRecords) {
    const std::string longMessage(300, 'm');
    importReply = R"({"result":0,"data":{"result":[{"name":"ZhouLi","code":1,"msg":")" + longMessage +
                  R"("},{"name":"Wu","code":2,"msg":"@server_says"}]}})";
    vqNewOrganizationImportMultiScene* screen = open();
    ASSERT_NE(nullptr, screen);
    pickUploaded(screen);
    tapImport(screen);
    auto* first = dynamic_cast<CLCBase*>(screen->resultList->GetItemAt(1));
    auto* second = dynamic_cast<CLCBase*>(screen->resultList->GetItemAt(2));
    ASSERT_TRUE(first && second);
    screen->OnFailedRowTouch(first, kTouchNodeTapped);
    EXPECT_EQ(lastBox(), longMessage);
    screen->OnFailedRowTouch(second, kTouchNodeTapped);
    EXPECT_EQ(lastBox(), "Said by key");

    // A new import replaces the rows: an old row keeps its own record until it goes.
    first->retain();
    pickUploaded(screen);
    importReply = R"({"result":0,"data":{"result":[{"name":"XuJie","code":4,"msg":"Other"}]}})";
    screen->showPage(vqNewOrganizationImportMultiScene::kPickPage);
    pickUploaded(screen);
    tapImport(screen);
    dialogs.boxes.clear();
    screen->OnFailedRowTouch(first, kTouchNodeTapped);
    EXPECT_EQ(lastBox(), longMessage) << "never another teacher's message";
    first->release();
}

TEST_F(OrgTeacherSheetImport, AnImportThatFailsOrCarriesNoDataStaysOnThePickPage) {
    for (const char* reply : {R"({"result":0})", R"({"result":10404,"msg":"No such upload"})", "not json"}) {
        SCOPED_TRACE(reply);
        *added = false;
        importReply = reply;
        vqNewOrganizationImportMultiScene* screen = open();
        ASSERT_NE(nullptr, screen);
        pickUploaded(screen);
        tapImport(screen);
        EXPECT_EQ(screen->pageMode, vqNewOrganizationImportMultiScene::kPickPage);
        EXPECT_EQ(screen->GetImportableFile(), "d41d8.xlsx") << "the picked file stays";
        EXPECT_FALSE(*added);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgTeacherSheetImport, BackOnTheResultPageReturnsToThePickPage) {
    importReply = R"({"result":0,"data":{"result":[{"name":"A","code":0}]}})";
    vqNewOrganizationImportMultiScene* screen = open();
    ASSERT_NE(nullptr, screen);
    pickUploaded(screen);
    tapImport(screen);
    ASSERT_EQ(screen->pageMode, vqNewOrganizationImportMultiScene::kResultPage);
    screen->keyBackClicked();
    EXPECT_EQ(screen->pageMode, vqNewOrganizationImportMultiScene::kPickPage);
    EXPECT_EQ(screen->GetImportableFile(), "");
    EXPECT_EQ(running<vqNewOrganizationImportMultiScene>(), screen);
    click(named(screen, "Button_2"));
    harness.step();
    EXPECT_EQ(running<vqNewOrganizationImportMultiScene>(), nullptr);
}

TEST_F(OrgTeacherSheetImport, AReplyOfManyRowsShowsABoundedPage) {
    std::string rows = "[";
    for (int i = 0; i < 2500; ++i)
        rows += std::string(i ? "," : "") + R"({"name":"T","code":0})";
    importReply = R"({"result":0,"data":{"result":)" + rows + "]}}";
    vqNewOrganizationImportMultiScene* screen = open();
    ASSERT_NE(nullptr, screen);
    pickUploaded(screen);
    tapImport(screen);
    ASSERT_EQ(screen->pageMode, vqNewOrganizationImportMultiScene::kResultPage);
    EXPECT_EQ(screen->importedCount, 2000);
    EXPECT_EQ(screen->resultList->GetCellCount(), 2001) << "the header and the rows kept";
}

}  // namespace
