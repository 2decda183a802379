/*
 * Drives the pupil import of a class from picking a spreadsheet to the list of results, against a
 * test server whose replies the tests set. The import screen is fed document and upload events by
 * hand through a recording upload service, and the result screen is opened on a class record that
 * has already taken in an import reply. The checks then read the server's recorded requests and
 * the names, texts and sizes of the rows shown. Scene changes and replies take effect as frames
 * run, so actions are followed by a step, settle() or stepUntil() before anything is checked.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "base/vqDateTime.h"
#include "features/classmgr/append/vqClassMgrImportResultScene.h"
#include "features/classmgr/append/vqClassMgrImportScene.h"
#include "testing/RecordingUploadBatches.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

// The %d takes the date number of the day, so the expected file names below begin with "Pupils "
// and that number.
constexpr const char* kImportTexts = R"({
 "RscStrings": {"class_mgr_student_template": "Pupils %d"},
 "MsgStrings": {"class_mgr_not_file": "Pick a file first"}
})";

class ClassMgrImport : public ClassMgrMembersFixture {
protected:
    static constexpr const char* kImportPath = "/platform/import/importstudentexceltoclass";

    void SetUp() override {
        // Opening the import screen asks for this file name once, so the reply has to be in place
        // before a test pushes that screen.
        reply("/platform/import/getstudentfilename", R"({"result":0,"data":{"filename":"tpl/pupils.xlsx"}})");
        start();
        installTextTables(kImportTexts);
    }
    // The zone_id 601 is the number the import request later sends as class_id; the school's 501
    // does not appear in that form.
    CClassMgrClassInfo* classRecord() {
        vqJson json;
        json.parse(R"({"zone_id":601,"school_zone_id":501,"grade":1,"name":"Primary 3, Class 1",)"
                   R"("headmaster_user_id":1001})");
        return CClassMgrClassInfo::createWithJson(&json);
    }
    // Pushes a scene and returns the screen object it carries as its user object. The director
    // changes scenes on the next frame, hence the step before settling. A null scene is recorded
    // as a failure and gives null, and so does a scene whose screen is of another type, so callers
    // that go on to use the screen assert on it first.
    template <typename Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        settle();
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    // Both lookups are used unchecked, so this may be called only while the import screen is
    // showing.
    std::string shownName() {
        return FindChildAs<CLCText>(static_cast<CLCBase*>(named("xiazai")), "text")->text;
    }
    void tapImport() {
        click(FindChildAs<CLCBase>(static_cast<CLCBase*>(named("xiazai")), "upload"));
        settle();
    }
    // The rows a result list shows, by the name of the template each was made of.
    static std::vector<std::string> rowNames(CLCListView* list) {
        // Items that are no CLCBase are left out, so the result can be shorter than the cell
        // count.
        std::vector<std::string> names;
        for (int i = 0; i < list->listView->GetCellCount(); ++i) {
            if (auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i)))
                names.push_back(row->name);
        }
        return names;
    }
    // Takes the JSON array of rows as raw text, so it must be well formed. The rows go the whole
    // way: the server's reply is read by the record's own import request, and the screen is then
    // built from that record.
    vqClassMgrImportResultScene* showResults(const std::string& rows) {
        CClassMgrClassInfo* record = classRecord();
        // Settling runs frames, which would free an autoreleased record before the scene is made
        // from it. The release after the push balances this retain.
        record->retain();
        reply(kImportPath, R"({"result":0,"data":{"result":)" + rows + "}}");
        record->RequestImportStudents("sheet.xlsx", {});
        settle();
        auto* screen = push<vqClassMgrImportResultScene>(vqClassMgrImportResultScene::scene(record, 1));
        record->release();
        return screen;
    }

    vqtest::RecordingUploadBatches uploads;
    // Declared after uploads because it is built from it. Members are destroyed in reverse order,
    // so this one goes before the recorder it refers to.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

// The expected extension is what follows the first dot of the last path part, without its dots and
// other signs: a.b.xls leaves b.xls and so gives bxls. Where nothing remains, xls is used: x./..
// ends in "..", which holds nothing but dots, and passwd has no dot at all.
TEST_F(ClassMgrImport, TheTemplateIsSavedUnderTodaysNameWithAPlainExtension) {
    const int64_t now = 1767225600;  // 2026-01-01 in most zones; the date below is computed the same way
    const std::string dated = "Pupils " + std::to_string(vq_date_number(&now));
    const std::map<std::string, std::string> cases = {
        {"pupils.xlsx", dated + ".xlsx"},
        {"pupils", dated + ".xls"},
        {"a.b.xls", dated + ".bxls"},
        {"../../etc/passwd", dated + ".xls"},
        {"x./..", dated + ".xls"},
        {"", dated + ".xls"},
        {"http://127.0.0.1/rest/dl/t.xlsx", dated + ".xlsx"},
        {"t.x<l>s:x", dated + ".xlsx"},
    };
    for (const auto& [server, saved] : cases)
        EXPECT_EQ(saved, vqClassMgrImportScene::TemplateFileName(server, now)) << server;
}

TEST_F(ClassMgrImport, OnlyAnUploadedSpreadsheetIsImported) {
    auto* screen = push<vqClassMgrImportScene>(vqClassMgrImportScene::scene(classRecord(), 1));
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(1u, server.requestsTo("/platform/import/getstudentfilename").size());

    // A file of another kind is refused and not remembered.
    screen->OnReturnDocument("upload/notes.txt", "notes.txt");
    EXPECT_EQ("", screen->GetPickedFile());
    // With nothing picked, the tap has to end in the message. That it sent no request either is
    // shown by the count of import requests further down.
    tapImport();
    EXPECT_EQ("Pick a file first", dialogs.boxes.back().text);

    struct Case {
        const char* what;
        int step;
        bool kept;
    };
    // The uploaded case comes last because the import after the loop needs the file it leaves
    // picked. The two before it also show that another document can be picked after an upload that
    // came to nothing.
    for (const Case& c : {Case{"cancelled", 0, false}, Case{"failed", 2, false}, Case{"uploaded", 3, true}}) {
        SCOPED_TRACE(c.what);
        screen->OnReturnDocument("upload/list.xlsx", "Class list.xlsx");
        // The name shows as soon as the document is chosen, while the picked file is set only once
        // the upload has reported success.
        EXPECT_EQ("Class list.xlsx", shownName());
        ASSERT_NE(nullptr, uploads.target);
        uploads.report(c.step);
        // Two different names are in play: the screen shows the document's own name, while the
        // picked file is the uploaded path. A cancelled or failed upload clears both.
        EXPECT_EQ(c.kept ? "upload/list.xlsx" : "", screen->GetPickedFile());
        EXPECT_EQ(c.kept ? "Class list.xlsx" : "", shownName());
    }
    reply(kImportPath, R"({"result":0,"data":{"result":[{"name":"Li Ping","code":0}]}})");
    tapImport();
    // One request in total also proves that the earlier tap without a file sent nothing.
    ASSERT_EQ(1u, server.requestsTo(kImportPath).size());
    // The form carries the uploaded path and not the name shown to the user.
    EXPECT_EQ((std::vector<std::string>{"class_id=601", "filename=upload/list.xlsx"}),
              formOf(server, kImportPath));
    // The result screen appears some frames after the reply, so the test waits for it. The running
    // scene is checked for null before its user object is read.
    EXPECT_TRUE(harness.stepUntil([] {
        cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return top && dynamic_cast<vqClassMgrImportResultScene*>(top->getUserObject());
    }));
}

// A failure is made of a name row, one row for each phone it has and a message row, so three
// phones give five rows. The success list holds its title row even when no pupil succeeded, and
// one more row for each success.
TEST_F(ClassMgrImport, FailedRowsShowTheirPhonesAndMessage) {
    struct Case {
        const char* what;
        const char* rows;
        std::vector<std::string> failures;
        std::vector<std::string> successes;
    };
    const Case cases[] = {
        {"a failure without phones",
         R"([{"name":"A","code":5,"msg":"Bad row"}])",
         {"mingzi", "tishi"},
         {"biaoti"}},
        {"a failure with three phones",
         R"([{"name":"A","code":5,"msg":"Bad","father_phone":"1","mother_phone":"2","other_phone":"3"}])",
         {"mingzi", "fuqin", "fuqin", "fuqin", "tishi"},
         {"biaoti"}},
        {"a success and a failure",
         R"([{"name":"B","code":0},{"name":"A","code":5,"msg":"Bad"}])",
         {"mingzi", "tishi"},
         {"biaoti", "xinxi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqClassMgrImportResultScene* screen = showResults(c.rows);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.failures, rowNames(screen->GetFailureList()));
        EXPECT_EQ(c.successes, rowNames(screen->GetSuccessList()));
        EXPECT_TRUE(screen->GetFailureList()->isVisible());
        // Popping before the next case keeps the earlier screens from piling up on the stack.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Rows of any shape from the platform: what is no row is left out, a phone sent as a number is shown as
// its digits and a huge message is cut to what a row shows.
TEST_F(ClassMgrImport, RowsOfAnyShapeAreShownWithinBounds) {
    // A megabyte of text, 1048576 characters, far beyond the 100 a row is expected to show.
    const std::string message(1 << 20, 'm');
    // Four of the five elements are no objects and must leave no row. The phone 13911112222 is
    // larger than 32 bits can hold, so its digits survive only if it is read as a wider number.
    // The other phone is an object and gets no row.
    vqClassMgrImportResultScene* screen =
        showResults(R"([1,"row",null,[],{"name":"A","code":5,"msg":")" + message +
                    R"(","father_phone":13911112222,"mother_phone":{"n":1}}])");
    ASSERT_NE(nullptr, screen);
    CLCListView* failures = screen->GetFailureList();
    EXPECT_EQ((std::vector<std::string>{"mingzi", "fuqin", "tishi"}), rowNames(failures));
    // Keeps the first 20 characters and the full length of each text, so a mismatch prints a short
    // line instead of the whole message.
    std::vector<std::string> texts;
    for (int i = 0; i < failures->listView->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(failures->GetItemAt(i));
        // Here xinxi is the text inside a message row; in the success list the same name belongs
        // to a row itself. Rows with neither text, such as the name row, add nothing.
        for (const char* name : {"iphone", "xinxi"}) {
            if (auto* text = row ? FindChildAs<CLCText>(row, name) : nullptr)
                texts.push_back(text->text.substr(0, 20) + ":" + std::to_string(text->text.size()));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"13911112222:11", std::string(20, 'm') + ":100"}), texts);
}

// With no failure the success header moves up to where the failure header stands, and the success
// list becomes taller than the 800 it has beside a full failure list.
TEST_F(ClassMgrImport, OnlySuccessesTakeTheRoomOfTheFailures) {
    vqClassMgrImportResultScene* screen = showResults(R"([{"name":"B","code":0,"mother_phone":"139"}])");
    ASSERT_NE(nullptr, screen);
    CLCBase* failureHeader = static_cast<CLCBase*>(named("cuowutishi"));
    CLCBase* successHeader = static_cast<CLCBase*>(named("zhengque"));
    EXPECT_FALSE(failureHeader->isVisible());
    EXPECT_FALSE(screen->GetFailureList()->isVisible());
    EXPECT_FLOAT_EQ(failureHeader->getPositionY(), successHeader->getPositionY());
    EXPECT_GT(screen->GetSuccessList()->GetViewSize().height, 800);
}

// A few failures: their list shrinks to its rows under its header and the success part takes the room
// freed; many keep the list's height and scroll. Either way the parts stay one above the other.
TEST_F(ClassMgrImport, AFewFailuresShrinkTheirListAndTheSuccessesTakeTheRoom) {
    std::string many = "[";
    // Twelve failures of four rows each make 48 rows, far more than a height of 600 holds. The
    // comma goes before every element but the first, which keeps the text valid JSON.
    for (int i = 0; i < 12; ++i)
        many += std::string(i ? "," : "") +
                R"({"name":"A","code":5,"msg":"Bad","father_phone":"1","mother_phone":"2"})";
    many += "]";
    struct Case {
        const char* what;
        std::string rows;
        float listHeight;
    };
    const Case cases[] = {
        // A name row of 90 and a message row of 80, 10 apart.
        {"one failure", R"([{"name":"A","code":5,"msg":"Bad"},{"name":"B","code":0}])", 180},
        {"many failures", many, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqClassMgrImportResultScene* screen = showResults(c.rows);
        ASSERT_NE(nullptr, screen);
        CLCListView* failures = screen->GetFailureList();
        CLCBase* failureHeader = static_cast<CLCBase*>(named("cuowutishi"));
        CLCBase* successHeader = static_cast<CLCBase*>(named("zhengque"));
        const float listHeight = failures->GetViewSize().height;
        // The failure list is 600 high when full. One failure takes 90 + 10 + 80 = 180, which
        // frees 420 and makes the success list 1220 high; twelve failures free nothing and leave
        // it at 800.
        const float freed = 600 - listHeight;
        EXPECT_FLOAT_EQ(c.listHeight, listHeight);
        // The failure list hangs from its header; the success header follows right under it.
        EXPECT_FLOAT_EQ(failureHeader->getPositionY(), failures->getPositionY() + listHeight);
        EXPECT_FLOAT_EQ(failures->getPositionY(),
                        successHeader->getPositionY() + successHeader->getContentSize().height);
        EXPECT_FLOAT_EQ(800 + freed, screen->GetSuccessList()->GetViewSize().height);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// A row names the pupil's gender: 1 male, 2 female, anything else nothing.
TEST_F(ClassMgrImport, RowsNameTheGender) {
    installTextTables(R"({"RscStrings":{"male":"Boy","female":"Girl"}})");
    vqClassMgrImportResultScene* screen = showResults(
        R"([{"name":"A","code":5,"gender":1,"msg":"x"},{"name":"B","code":5,"gender":2,"msg":"x"},)"
        R"({"name":"C","code":0,"gender":2},{"name":"D","code":0,"gender":3},{"name":"E","code":0,"gender":1}])");
    ASSERT_NE(nullptr, screen);
    // Collects the gender texts of the rows with the given name, in list order, passing over title
    // and message rows. Such a row must have a nan text, as it is read unchecked.
    auto genders = [](CLCListView* list, const char* rowName) {
        std::vector<std::string> shown;
        for (int i = 0; i < list->listView->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (row && row->name == rowName)
                shown.push_back(FindChildAs<CLCText>(row, "nan")->text);
        }
        return shown;
    };
    EXPECT_EQ((std::vector<std::string>{"Boy", "Girl"}), genders(screen->GetFailureList(), "mingzi"));
    // Gender 3 gives an empty text and not a missing one, so D still holds its place between C and
    // E.
    EXPECT_EQ((std::vector<std::string>{"Girl", "", "Boy"}), genders(screen->GetSuccessList(), "xinxi"));
}

// A message longer than a line wraps, and its row grows by the lines it adds.
TEST_F(ClassMgrImport, ALongMessageGrowsItsRow) {
    const std::string shortMessage = "Bad";
    // Long enough to wrap, yet under the 100 characters at which a message is cut, so the whole
    // text can be expected back.
    const std::string longMessage(90, 'w');
    vqClassMgrImportResultScene* screen =
        showResults(R"([{"name":"A","code":5,"msg":")" + shortMessage + R"("},{"name":"C","code":5,"msg":")" +
                    longMessage + R"("}])");
    ASSERT_NE(nullptr, screen);
    CLCListView* failures = screen->GetFailureList();
    // Settles that the message rows are at 1 and 3 before they are fetched by index.
    ASSERT_EQ((std::vector<std::string>{"mingzi", "tishi", "mingzi", "tishi"}), rowNames(failures));
    auto* shortRow = dynamic_cast<CLCBase*>(failures->GetItemAt(1));
    auto* longRow = dynamic_cast<CLCBase*>(failures->GetItemAt(3));
    ASSERT_TRUE(shortRow && longRow);
    auto* shortText = FindChildAs<CLCText>(shortRow, "xinxi");
    auto* longText = FindChildAs<CLCText>(longRow, "xinxi");
    ASSERT_TRUE(shortText && longText);
    EXPECT_EQ(longMessage, longText->text);
    const float added = longText->getContentSize().height - shortText->getContentSize().height;
    EXPECT_GE(longText->getContentSize().height, longText->MeasureHeight(longMessage.c_str()));
    EXPECT_GT(added, 0);
    // Both rows must have the same space around their text: whatever height the text gains, the
    // row gains too, and no more.
    EXPECT_FLOAT_EQ(shortRow->getContentSize().height + added, longRow->getContentSize().height);
}

// The stack holds the member list, the import screen and the result screen, and one press of the
// button has to pass over the import screen.
TEST_F(ClassMgrImport, FinishingReturnsToTheMemberListOverTheScreensBetween) {
    vqClassMgrListScene* members = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, members);
    push<vqClassMgrImportScene>(vqClassMgrImportScene::scene(classRecord(), 1));
    vqClassMgrImportResultScene* screen = showResults(R"([{"name":"B","code":0}])");
    ASSERT_NE(nullptr, screen);
    // Opening the member list has already read the pupils, so the reload on return shows only as a
    // rise above this count.
    const size_t reads = server.requestsTo("/platform/class/getstudentlist").size();
    click(FindChildAs<CLCBase>(static_cast<CLCBase*>(named("anniu")), "button"));
    harness.step();
    cocos2d::CCScene* top = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // Comparing pointers proves that the list opened at the start is back, and not a new one of
    // the same type.
    EXPECT_EQ(members, dynamic_cast<vqClassMgrListScene*>(top->getUserObject()));
    EXPECT_TRUE(harness.stepUntil(
        [&] { return server.requestsTo("/platform/class/getstudentlist").size() > reads; }));
    // Lets the reload finish before the fixture is taken down.
    settle();
}

}  // namespace
