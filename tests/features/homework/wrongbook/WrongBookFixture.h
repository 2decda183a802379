/*
 * Builds the signed-in app, the loopback homework service and the helpers shared by the
 * wrong-question book tests. A test fills the reply members, calls start() and then open(), which
 * pushes a book scene and steps until its waiting dialog is gone. The routes read the reply
 * members when a request arrives, so a test can change a reply between two requests. The helpers
 * show the result from two sides: requestsTo() gives what the scene asked for, while kinds(),
 * cellsOf() and rowIds() give what its list holds.
 */
#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/wrongbook/vqHWWrongScene.h"
#include "features/homework/wrongbook/vqWrongCellData.h"
#include "testing/FakeHttpServer.h"
#include "tests/features/homework/wrongbook/KeepingEditorScreens.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "engine/core/CCLabelTTF.h"
#include "features/homework/common/vqStudentObject.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace wrongbook {

constexpr int kTeacher = 1001;
constexpr int kClass = 601;
// One id serves both as the signed-in pupil and as the student whose book a teacher opens, so the
// tests expect 2001 in either case.
constexpr int kPupil = 2001;
// The routes are registered under these strings and requestsTo() compares them with the whole
// recorded path, so both must use the same constant.
constexpr const char* kCourses = "/hw3/rest/wronghw/get_course";
constexpr const char* kClassItems = "/hw3/rest/wronghw/list_view_hw_item_stat";
constexpr const char* kStudents = "/hw3/rest/teacher/list_hw_class_item";
constexpr const char* kPupilItems = "/hw3/rest/student/list_hw_my_item";
constexpr const char* kMastery = "/hw3/rest/student/hw_update_item";

// A choice question of the wrong-question lists, with its answer counts.
inline std::string Question(const std::string& md5, int right = 1, int wrong = 3, int type = 4) {
    // item_context is JSON text inside a JSON string, so its inner quotes stay escaped. The md5 is
    // pasted in as it is and must need no escaping. It also forms hw_id: Question("p1") has
    // item_md5 p1 and hw_id hw-p1.
    return R"({"item_type":)" + std::to_string(type) +
           R"(,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Question )" + md5 +
           R"(?\"}]}","options_count":4,"correct_answer":"2","item_md5":")" + md5 + R"(","hw_id":"hw-)" +
           md5 + R"(","cnt_right":)" + std::to_string(right) + R"(,"cnt_wrong":)" + std::to_string(wrong) +
           "}";
}

// The elements are joined without brackets because pageOf() adds them; an empty vector gives an
// empty string and so an empty page.
inline std::string Questions(const std::vector<std::string>& md5s) {
    std::string data;
    for (const std::string& md5 : md5s)
        data += (data.empty() ? "" : ",") + Question(md5);
    return data;
}

// A teacher or pupil signed in against a loopback homework service whose wrong-question replies the test
// sets; the user settings document is the test's.
class WrongBookFixture : public vqtest::SignedInScreenFixture {
protected:
    // The server's routes read this fixture's members: it stops before they go.
    ~WrongBookFixture() override { server.stop(); }
    // A fatal assertion in here only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to end the test too.
    void start(const vqtest::SessionUser& user = vqtest::SessionUser::teacher(kTeacher)) {
        settingsDocs.userSettings = &userSettings;
        server.on("GET", kCourses, [this](const vqtest::RecordedRequest&) { return reply(courses); });
        // The class list sends its page number in the form body, while the pupil list below sends
        // it in the query as page_index.
        server.on("POST", kClassItems, [this](const vqtest::RecordedRequest& request) {
            return reply(R"({"result":0,"data":)" + pageOf(classPages, request.formValue("page")) + "}");
        });
        server.on("GET", kStudents, [this](const vqtest::RecordedRequest&) { return reply(students); });
        server.on("GET", kPupilItems, [this](const vqtest::RecordedRequest& request) {
            const std::string items = pageOf(pupilPages, request.queryValue("page_index"));
            // The totals are fixed and do not follow the listed questions: 2 right and 6 wrong
            // make 8, which a teacher's summary row shows as 25.0%.
            return reply(R"({"result":0,"data":{"tj_hw_item":{"sub_sum":8,"right":2,"wrong":6,"master6":3},)"
                         R"("list_item":)" +
                         items + "}}");
        });
        server.on("GET", kMastery, [this](const vqtest::RecordedRequest&) { return reply(masteryReply); });
        // Without VQ_SOURCE_DIR the text table is looked up below the working directory; if it
        // cannot be opened, texts is an empty string.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream file(std::string(source ? source : ".") + "/res/TextTables.json");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string texts((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, texts.c_str()));
    }

    // Opens the book as its openers do and steps until the first list arrived.
    vqHWWrongScene* open(int mode, bool readOnly, vqEditorNotifier* context = nullptr) {
        // create() gives null for a mode it does not know, and that null is passed on so a test
        // can assert on it.
        vqHWWrongScene* book = vqHWWrongScene::create(mode, readOnly);
        if (!book)
            return nullptr;
        // The ids go in before the scene is pushed, because the first requests already have to
        // carry them.
        book->classId = kClass;
        book->studentId = kPupil;
        book->publishContext = context;
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(book));
        harness.steps(2);
        settle();
        return book;
    }
    // Gives false if the waiting dialog was still shown when stepUntil() gave up. The two further
    // steps let the scene finish its work after the dialog has closed.
    bool settle() {
        const bool done = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return done;
    }
    // Returns copies of the requests of the whole test, in recorded order. Requests of books
    // opened earlier are included, so expected sizes are running totals.
    std::vector<vqtest::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    // The kinds of the list's cells, in order.
    static std::vector<int> kinds(vqHWWrongScene* book) {
        std::vector<int> found;
        CListView* list = book->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // Cells whose data is of another type are skipped rather than reported.
            if (auto* data = dynamic_cast<vqWrongCellData*>(list->GetCellAt(i)->GetData()))
                found.push_back(data->kind);
        }
        return found;
    }
    static std::vector<vqListViewCellNodeData*> cellsOf(vqHWWrongScene* book, int kind) {
        std::vector<vqListViewCellNodeData*> found;
        CListView* list = book->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* data = dynamic_cast<vqWrongCellData*>(list->GetCellAt(i)->GetData());
            if (data && data->kind == kind)
                found.push_back(data);
        }
        return found;
    }
    // The node the list made for the cell, null while it has none.
    static cocos2d::CCNode* nodeOf(vqListViewCellNodeData* data) {
        return data && data->GetCellInfo() ? data->GetCellInfo()->GetNode() : nullptr;
    }
    static std::string textOf(CLCBase* parent, const char* name) {
        auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        // The marker makes a missing label fail a text comparison instead of crashing the test.
        return label ? label->GetDisplayText() : "<missing>";
    }
    // Whether an engine label below the node shows the text.
    static bool hasLabel(cocos2d::CCNode* node, const std::string& text) {
        if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node); label && label->getString() == text)
            return true;
        // The search goes depth first and needs a non-null start node. A node that never had
        // children gives a null array, hence the check in the loop condition.
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (hasLabel(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), text))
                return true;
        }
        return false;
    }
    // The user ids of the student rows, in list order.
    static std::vector<int> rowIds(vqHWWrongScene* book) {
        std::vector<int> ids;
        // The cast is unchecked: it relies on student rows carrying a vqStudentObject.
        for (vqListViewCellNodeData* cell : cellsOf(book, vqWrongCellData::kStudentRow))
            ids.push_back(static_cast<vqStudentObject*>(cell->GetObject())->id);
        return ids;
    }
    // Closes the book as its back button does.
    void close() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }

    std::string courses = R"({"result":0,"data":[{"course_id":11,"course_name":"Maths"},)"
                          R"({"course_id":12,"course_name":"English"}]})";
    std::map<int, std::string> classPages;  // page: the elements of "data"
    std::map<int, std::string> pupilPages;  // page: the elements of "list_item"
    std::string students = R"({"result":0,"data":{"list_item":[]}})";
    std::string masteryReply = R"({"result":0})";

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    // start() hands out the address of this document, so a test can parse saved filters into it
    // after start() and before open().
    vqJson userSettings;
    vqtest::FakeSettingsDocuments settingsDocs;
    KeepingEditorScreens editors;
    // Declared after editors, so it is destroyed first, while the object it refers to still
    // exists.
    vqtest::ScopedService<vqHomeworkAuthoringScreens> editorsRegistered{editors};

private:
    std::string pageOf(const std::map<int, std::string>& pages, const std::string& page) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A page with no entry gives "[]", which is how a test gets an empty page. Missing or
        // non-numeric page text becomes 0 through atoi and is looked up as page 0.
        auto found = pages.find(std::atoi(page.c_str()));
        return "[" + (found == pages.end() ? std::string() : found->second) + "]";
    }
    vqtest::CannedReply reply(const std::string& body) {
        // The mutex is not recursive. This works with pageOf() because the routes build the whole
        // body, and so release that lock, before reply() is entered.
        std::lock_guard<std::mutex> lock(mutex_);
        return vqtest::jsonReply(body);
    }
    // Being the last member, this is destroyed before the server, whose routes lock it; the
    // destructor therefore stops the server first.
    std::mutex mutex_;
};

}  // namespace wrongbook
