/*
 * Drives the offline upload screen with a canned server, a recorder of upload batches and recorded
 * dialogs, so no real transfer or save dialog is involved. The upload runs in a fixed order:
 * `open()` pushes the screen, `pick()` puts the bytes where the screen looks for them and hands
 * over id and name, a tap on `Button_18_0` starts a batch, and `reportUpload()` plays the outcome.
 * Only a finished transfer makes the screen post to `kUpload`, and the reply turns into a message
 * box. The template download is a separate path: `Button_14` posts to `kTemplate`, and the body
 * goes to the platform's save call or an error box appears.
 */
#include "features/evaluation/second/templates/vqNewEvaluationGradeTemplateScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationTemplateScreens.h"
#include "features/evaluation/second/templates/vqNewEvalutionOffline.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include "app/public/CResourceRef.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqWorkbookCheck.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingUploadBatches.h"
#include "testing/SpreadsheetFiles.h"
#include "ui/layers/CTouchClearMsg.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using vqtest::DataReply;

constexpr const char* kUpload = "/evaluation2/Examupload/uploadexcel";
constexpr const char* kTemplate = "/evaluation2/Examupload/getmodels";
constexpr const char* kEditTitles = "/evaluation2/Title/GetEditTitles";
// These three values are the steps handed to `reportUpload()`. Of them, only 3 is followed by a
// post to `kUpload`; after 0 and 2 the screen stays open and the same pick can be sent again.
constexpr int kCancelled = 0;
constexpr int kFailed = 2;
constexpr int kUploaded = 3;
// The id of the picked file differs on purpose from the shown name "Results.xlsx": the button must
// carry the shown name, while the upload batch and the `excel_file` field must carry this one.
constexpr const char* kUploadName = "5f2b1c.xlsx";

// The save dialog of a disk that refuses the write.
class FailingSavePlatform : public vqtest::RecordingPlatform {
public:
    int SaveDocumentAs(const std::string& name, const void* bytes, int size, std::string* error,
                       std::string* path) override {
        // The base call still records the name, which the test waits for in `saveNames`; its
        // result is dropped so that the caller sees -1.
        RecordingPlatform::SaveDocumentAs(name, bytes, size, error, path);
        return -1;
    }
};

// Wraps the counts in the nested reply the screen reads: they sit in the inner `data`, next to an
// empty `info`. The three closing braces end the inner object, the outer `data` and the reply
// itself.
std::string Counts(const std::string& counts) {
    return R"({"result":0,"data":{"info":"","data":{)" + counts + "}}}";
}

class NewEvaluationOffline : public vqtest::NewEvaluationListsFixture {
protected:
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        // Has to run before `open()`, which takes `offlineUpload` from this shared registry.
        FillNewEvaluationTemplateScreens(vqNewEvaluationScreens::Get());
        // The arrays have different lengths, 2 added, 0 deleted and 5 changed, so a mix-up of the
        // three counts would show in the text.
        serve("POST", kUpload, Counts(R"("cnt_add":[1,2],"cnt_del":[],"cnt_update":[3,4,5,6,7])"));
    }
    // The parents' template of grade 3 at school 501 with titles 11 and 12, opened as its screen opens it.
    vqNewEvalutionOffline* open() {
        stNewEvaluationParam param;
        param.schoolId = vqtest::kEvalSchool;
        param.grade = 3;
        param.role = 2;
        param.questionRole = 2;
        return push<vqNewEvalutionOffline>(
            vqNewEvaluationScreens::Get().offlineUpload({11, 12}, nullptr, param));
    }
    // A picked file as the pick flow hands it over: its upload copy holds the bytes.
    void pick(vqNewEvalutionOffline* screen, const std::string& id, const std::string& shown,
              const std::string& bytes) {
        // The path comes from the id and not from the shown name. The bytes must be on disk before
        // `OnReturnDocument()`, because the screen accepts or refuses the file during that call.
        const std::string path = CResourceRef("imfile", id.c_str()).GetLocalPath();
        vq_make_parent_dirs(path.c_str());
        ASSERT_TRUE(vq_write_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
        screen->OnReturnDocument(id.c_str(), shown.c_str());
    }
    void pickWorkbook(vqNewEvalutionOffline* screen) { pick(screen, kUploadName, "Results.xlsx", workbook); }
    // Clicks a control by name and lets the screen settle, so callers can check the effects at
    // once. A missing control is a fatal failure, but it returns from this helper only; the
    // calling test runs on.
    void tap(const char* name) {
        auto* control = dynamic_cast<CLCBase*>(named(name));
        ASSERT_NE(nullptr, control) << name;
        click(control);
        settle();
    }
    void reportUpload(int step) {
        ASSERT_TRUE(uploads.report(step));
        settle();
    }
    // The placeholder avoids calling `back()` on an empty vector and makes a failed comparison
    // readable.
    std::string lastBox() const { return dialogs.boxes.empty() ? "<none>" : dialogs.boxes.back().text; }
    // The text of the touch-dismissed notice on the running scene.
    std::string notice() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        for (unsigned i = 0; scene && i < scene->getChildrenCount(); ++i)
            if (auto* shown = dynamic_cast<CTouchClearMsg*>(
                    static_cast<cocos2d::CCObject*>(scene->getChildren()->objectAtIndex(i))))
                return shown->GetText();
        return "<none>";
    }
    std::string buttonText(const char* name) {
        auto* button = dynamic_cast<CLCButton*>(named(name));
        return button && button->titleLabel ? button->titleLabel->getString() : "<none>";
    }
    // The arguments go in the order changed, added, deleted, which isn't the order of the reply's
    // keys. The default reply of `SetUp()` therefore gives `Formatted(5, 2, 0)`.
    static std::string Formatted(int changed, int added, int deleted) {
        std::string text;
        FormatRscString(&text, "@evaluation_upload_result", changed, added, deleted);
        return text;
    }

    // Generated workbook bytes that the screen accepts under an .xlsx name. The refusal test
    // reuses them under other extensions to show that good content alone isn't enough.
    std::string workbook = vqtest::XlsxOfRows({{"Pupil", "Exam", "Level"}, {"pupil01", "Spring mathematics", "B"}});
    vqtest::RecordingUploadBatches uploads;
    // Must stay below `uploads`: it binds a reference to it, and members are destroyed in reverse
    // order, so the registration ends before the recorder does.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(NewEvaluationOffline, TheUploadTellsTheServerTheUploadsNameAndShowsTheCountsChangedAddedDeleted) {
    vqNewEvalutionOffline* screen = open();
    ASSERT_NE(nullptr, screen);
    stNewEvaluationParam param;
    param.grade = 3;
    param.role = 2;
    EXPECT_EQ(text(CLCBase::AsControl(screen->rootControl), "Label_13"),
              vqNewEvaluationGradeTemplateScene::TemplateTitle(param));

    pickWorkbook(screen);
    EXPECT_EQ("Results.xlsx", buttonText("Button_18"));
    tap("Button_18_0");
    // The batch holds the bare upload name, not the local path that `pick()` wrote to.
    ASSERT_EQ(std::vector<std::string>{kUploadName}, uploads.files);
    EXPECT_TRUE(server.requestsTo(kUpload).empty()) << "the server hears of the file only once it is up";

    reportUpload(kUploaded);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(kUpload).empty(); }));
    settle();
    vqJson body;
    // The fallbacks 0 and "" differ from every expected value below, so a missing key fails the
    // check instead of passing unnoticed.
    ASSERT_TRUE(body.parse(server.requestsTo(kUpload).back().body.c_str()));
    EXPECT_EQ(501, body.getInt("schoolid", 0));
    EXPECT_EQ(3, body.getInt("grade", 0));
    EXPECT_EQ(2, body.getInt("role", 0));
    std::vector<int> titles;
    body.getIntVector("titleid", &titles);
    EXPECT_EQ((std::vector<int>{11, 12}), titles);
    EXPECT_EQ(1, body.getInt("sure", 0));
    EXPECT_EQ(std::string(kUploadName), body.getString("excel_file", "")) << "never a path of this computer";

    // Seeing the request doesn't mean that its reply has been handled, hence the second wait. The
    // numbers are the array lengths: 5 from `cnt_update`, 2 from `cnt_add`, 0 from `cnt_del`.
    ASSERT_TRUE(harness.stepUntil([&] { return lastBox() == Formatted(5, 2, 0); })) << lastBox();
    EXPECT_EQ(GetRscString("@connectivity_success", ""), dialogs.boxes.back().title);
    EXPECT_FALSE(dialogs.waitingShown);
    dialogs.press(vqAnswers::kOk);
    harness.step();
    EXPECT_EQ(nullptr, running<vqNewEvalutionOffline>()) << "OK after the counts closes the screen";
}

// A non-empty `info` replaces the counts, so the `cnt_add` beside it isn't shown. A count that is
// a string or an object is taken as 0: "7" and {"a":1} leave just the one entry of `cnt_update`,
// giving `Formatted(1, 0, 0)`. An empty inner `data` still yields a box with three zeros, whereas
// a missing inner `data`, or an outer one that is no object, yields none.
TEST_F(NewEvaluationOffline, AnUploadReplyShowsItsInfoAloneAndCountsOnlyArrays) {
    struct Case {
        const char* reply;
        std::string box;  // "" for no box of the screen's own
    } cases[] = {
        {R"({"result":0,"data":{"info":"Row 3: pupil09 is not in grade 3","data":{"cnt_add":[1]}}})",
         "Row 3: pupil09 is not in grade 3"},
        {R"({"result":0,"data":{"data":{"cnt_add":"7","cnt_del":{"a":1},"cnt_update":[1]}}})", Formatted(1, 0, 0)},
        {R"({"result":0,"data":{"data":{}}})", Formatted(0, 0, 0)},
        {R"({"result":0,"data":"done"})", ""},
        {R"({"result":0,"data":{"info":""}})", ""},
    };
    for (const Case& c : cases) {
        serve("POST", kUpload, c.reply);
        vqNewEvalutionOffline* screen = open();
        ASSERT_NE(nullptr, screen);
        pickWorkbook(screen);
        tap("Button_18_0");
        // Boxes and requests pile up over the cases, so both are measured against their size just
        // before the transfer is reported.
        const size_t boxes = dialogs.boxes.size();
        const size_t sent = server.requestsTo(kUpload).size();
        reportUpload(kUploaded);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kUpload).size() > sent && !dialogs.waitingShown; }))
            << c.reply;
        settle();
        if (c.box.empty()) {
            EXPECT_EQ(boxes, dialogs.boxes.size()) << c.reply;
        } else {
            ASSERT_GT(dialogs.boxes.size(), boxes) << c.reply;
            EXPECT_EQ(c.box, lastBox()) << c.reply;
        }
        // OK isn't pressed here, so the screen must still be on top; `back()` then leaves it
        // before the next case pushes a new one.
        EXPECT_EQ(screen, running<vqNewEvalutionOffline>()) << c.reply;
        back();
    }
}

TEST_F(NewEvaluationOffline, NothingIsToldTheServerWithoutAFileOrAfterAFailedOrCancelledTransfer) {
    vqNewEvalutionOffline* screen = open();
    ASSERT_NE(nullptr, screen);
    // With no file picked, the tap must end in a message and start no batch.
    tap("Button_18_0");
    EXPECT_EQ("@msg_evaluation_upload_empty", lastBox());
    EXPECT_EQ(0, uploads.batches);

    pickWorkbook(screen);
    tap("Button_18_0");
    reportUpload(kFailed);
    // A failed transfer is told by the touch-dismissed notice on the scene, not by a dialog box,
    // so `lastBox()` wouldn't see it.
    EXPECT_EQ(GetMsgString("@msg_uploadingrscfail"), notice());
    tap("Button_18_0");
    reportUpload(kCancelled);
    EXPECT_EQ(2, uploads.batches) << "the user may upload again after a failure";
    // A few more frames give a wrongly sent request time to appear before its absence is checked.
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kUpload).empty());
    EXPECT_EQ(screen, running<vqNewEvalutionOffline>());

    // No new pick is made: the file chosen before the failure is still held. A total of exactly
    // one request also shows that the failed and cancelled transfers sent nothing late.
    tap("Button_18_0");
    reportUpload(kUploaded);
    EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kUpload).size() == 1; }));
}

TEST_F(NewEvaluationOffline, OnlyAWorkbookOfAtMostTwentyMegabytesIsPickedAndARefusalKeepsTheEarlierPick) {
    vqNewEvalutionOffline* screen = open();
    ASSERT_NE(nullptr, screen);
    // The accepted pick that every later refusal must leave in place, both in `GetFilePath()` and
    // on the button.
    pickWorkbook(screen);
    // Name and content must both fit. The first two cases have the right extension but no workbook
    // inside (empty, and plain text); the other three hold a good workbook under .xls, .csv or no
    // extension.
    struct Case {
        std::string id, shown, bytes;
    } cases[] = {
        {"e1.xlsx", "Empty.xlsx", ""},
        {"e2.xlsx", "Renamed.xlsx", "Pupil;Exam;Level\npupil01;Spring;B\n"},
        {"e3.xls", "Renamed.xls", workbook},
        {"e4.csv", "Results.csv", workbook},
        {"e5", "Results", workbook},
    };
    for (const Case& c : cases) {
        const size_t boxes = dialogs.boxes.size();
        pick(screen, c.id, c.shown, c.bytes);
        // No settling in between: the refusal is said within `OnReturnDocument()`, and exactly
        // once.
        ASSERT_EQ(boxes + 1, dialogs.boxes.size()) << c.shown;
        EXPECT_EQ("@error_doctype", lastBox()) << c.shown;
        EXPECT_EQ(kUploadName, screen->GetFilePath()) << c.shown;
        EXPECT_EQ("Results.xlsx", buttonText("Button_18")) << c.shown;
    }
    // A sheet above the bound and a folder named like a sheet are refused the same way.
    const std::string oversized = CResourceRef("imfile", "big.xlsx").GetLocalPath();
    ASSERT_TRUE(vq_write_file(oversized.c_str(), workbook.data(), static_cast<int64_t>(workbook.size())));
    // Growing the file keeps the workbook's bytes at the front and pads the rest with zeros. One
    // byte above `kMaxBytes` is the smallest size past the bound.
    std::filesystem::resize_file(oversized, vqWorkbookCheck::kMaxBytes + 1);
    std::filesystem::create_directories(CResourceRef("imfile", "dir.xlsx").GetLocalPath());
    for (const char* id : {"big.xlsx", "dir.xlsx"}) {
        screen->OnReturnDocument(id, id);
        EXPECT_EQ("@error_doctype", lastBox()) << id;
        EXPECT_EQ(kUploadName, screen->GetFilePath()) << id;
    }
    std::filesystem::remove(oversized);
    tap("Button_18_0");
    EXPECT_EQ(std::vector<std::string>({kUploadName}), uploads.files);
}

TEST_F(NewEvaluationOffline, OnlyATemplateIsSavedAndEachFailureIsSaid) {
    vqtest::RecordingPlatform platform;
    platform.savePath = "/tmp/saved-template.xls";
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    const std::string xls = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 template";
    struct Case {
        vqtest::CannedReply reply;
        std::string box;  // "" when the body is saved
    } cases[] = {
        {[&] {
             vqtest::CannedReply r;
             r.contentType = "application/vnd.ms-excel";
             r.body = xls;
             return r;
         }(),
         ""},
        {vqtest::jsonReply(R"({"result":1,"msg":"Only the school's administrators"})"),
         "Only the school's administrators"},
        {vqtest::jsonReply(R"({"code":7})"), "@msg_evaluation_download_err"},
        {vqtest::jsonReply("<html>Server error</html>", 500), "@msg_evaluation_download_err"},
        {vqtest::jsonReply(""), "@msg_evaluation_download_err"},
    };
    // A server message is shown as it came. A JSON reply without one, an error page with status
    // 500 and an empty body all end in the same general download error.
    for (const Case& c : cases) {
        server.on("POST", kTemplate, c.reply);
        vqNewEvalutionOffline* screen = open();
        ASSERT_NE(nullptr, screen);
        const size_t saved = platform.saveNames.size();
        const size_t boxes = dialogs.boxes.size();
        const size_t sent = server.requestsTo(kTemplate).size();
        tap("Button_14");
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kTemplate).size() > sent && !dialogs.waitingShown; }))
            << c.reply.body;
        settle();
        if (c.box.empty()) {
            // The document must be saved byte for byte under a fixed name, and success shows no
            // box.
            ASSERT_EQ(saved + 1, platform.saveNames.size());
            EXPECT_EQ("template.xls", platform.saveNames.back());
            EXPECT_EQ(xls, platform.savedDocuments.back());
            EXPECT_EQ(boxes, dialogs.boxes.size());
        } else {
            EXPECT_EQ(saved, platform.saveNames.size()) << c.reply.body;
            EXPECT_EQ(c.box, lastBox()) << c.reply.body;
        }
        back();
    }
    // The request doesn't depend on the canned reply, so looking at the last one is enough. The
    // pupil id travels in the query, school and role in the body.
    const vqtest::RecordedRequest asked = server.requestsTo(kTemplate).back();
    EXPECT_EQ("0", asked.queryValue("studentid")) << "the administrator's template belongs to no pupil";
    vqJson body;
    ASSERT_TRUE(body.parse(asked.body.c_str()));
    EXPECT_EQ(501, body.getInt("schoolid", 0));
    EXPECT_EQ(2, body.getInt("role", 0));
    EXPECT_EQ(nullptr, body.getArray("sure"));
    EXPECT_EQ(nullptr, body.getArray("excel_file"));
}

TEST_F(NewEvaluationOffline, AWriteThatFailsIsSaidAndTheGradeTemplatesOfflineRowOpensTheScreen) {
    FailingSavePlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::CannedReply reply;
    // `contentType` keeps its default here, and the save is attempted all the same.
    reply.body = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    server.on("POST", kTemplate, reply);
    serve("GET", kEditTitles, DataReply(R"({"title_id":11,"title":"Diligence","type_id":1})"));
    serve("GET", "/evaluation2/Question/GetEditQuestions", DataReply(""));
    stNewEvaluationParam param;
    param.schoolId = vqtest::kEvalSchool;
    param.grade = 3;
    param.role = 2;
    ASSERT_NE(nullptr, push<vqNewEvaluationGradeTemplateScene>(vqNewEvaluationGradeTemplateScene::scene(param)));
    // This row must push the offline screen by itself; `open()` isn't used, so the way from the
    // grade template is covered too.
    tap("xiaz");
    ASSERT_NE(nullptr, running<vqNewEvalutionOffline>()) << lastBox();
    tap("Button_14");
    // The attempt is recorded even though it fails, which makes it a usable sign that the reply
    // has arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.saveNames.empty(); }));
    settle();
    EXPECT_EQ("@msg_evaluation_template_not_written", lastBox());
}

}  // namespace
