/*
 * Puts a teacher's homework check screen in front of a local HTTP server and gives tests the means
 * to open it and read its list. A test sets the reply texts, calls start() to register the routes
 * and sign in, then Open(), which builds a class row, pushes the scene and steps frames until the
 * reply has become rows. The static helpers turn those rows into plain values, and the request
 * helpers read back what the screen sent. Replies are looked up when a request arrives, so a test
 * can change them between two openings. A separate helper reopens a screen with one widget of its
 * layout renamed.
 */
#pragma once

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingHomeworkScreens.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hwcheck {

// The JSON builders below write 1001, 601 and in one place "hw-7" as literal text, so a change to
// one of these constants has to be made there as well.
constexpr int kMe = 1001;
constexpr int kSchool = 501;
constexpr int kClass = 601;
constexpr const char* kHomeworkId = "hw-7";

// One row of the list as a test compares it: kind, subkind, order.
struct Row {
    int kind;
    int subKind;
    int order;
    // Lets a test compare a whole vector of rows with an expected list.
    bool operator==(const Row& other) const {
        return kind == other.kind && subKind == other.subKind && order == other.order;
    }
};

// gtest prints a failed comparison through this operator, for example {2,0,1}; it has to stay in
// the namespace of Row to be found.
inline std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.kind << "," << row.subKind << "," << row.order << "}";
}

// A teacher signed in against a loopback homework and gift service whose replies the test sets.
class CheckSceneFixture : public vqtest::SignedInScreenFixture {
protected:
    // Only a default: a test may still switch it off, as long as it does so before start().
    CheckSceneFixture() { session.oldHomework = true; }
    ~CheckSceneFixture() override {
        server.stop();  // its routes answer under mutex_, which goes before it
        // The three pointers are null unless MakeClassRow or Questions ran, which the macro
        // accepts. The row goes before the homework it was made from.
        CC_SAFE_RELEASE(classRow);
        CC_SAFE_RELEASE(classHomework);
        CC_SAFE_RELEASE(homework);
    }

    // An online homework of questions of the given types, item ids 11, 12, ...; its questions.
    std::vector<vqTopicObject*> Questions(const std::vector<int>& types) {
        std::string items;
        for (size_t i = 0; i < types.size(); ++i)
            items += (i ? "," : "") + Item(types[i], static_cast<int>(11 + i));
        vqJson main;
        EXPECT_TRUE(main.parse(
            (R"({"hw_id":"hw-7","hw_name":"Sums","hw_type":5,"item_array":[)" + items + "]}").c_str()));
        // Gives up the reference from an earlier call; the macro also sets the pointer to null.
        CC_SAFE_RELEASE_NULL(homework);
        homework = vqHomework::create(vqHomework::kOnline);
        // create() follows the cocos2d convention of an autoreleased object, so without this
        // reference it could vanish at the end of a frame.
        homework->retain();
        EXPECT_TRUE(homework->fromJson(&main));
        return homework->items;
    }

    // Call it once the user and session switches are set, since it signs in with them. The
    // assertion inside needs a void function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop when signing in fails.
    void start() {
        // The handlers capture this and not the text, so a new value of info or sms counts from
        // the next request on.
        server.on("GET", vqHWCheckScene::kInfoPath,
                  [this](const vqtest::RecordedRequest&) { return reply(info); });
        server.on("POST", vqHWCheckScene::kSmsPath,
                  [this](const vqtest::RecordedRequest&) { return reply(sms); });
        // Both gift methods arrive at one path. The method name sits inside the URL-encoded args
        // field, so it is decoded first; whatever does not mention send_gifts gets the query
        // reply.
        server.on("POST", vqHWCheckScene::kGiftPath, [this](const vqtest::RecordedRequest& request) {
            const bool send =
                vq_url_decode(request.formValue("args")).find("send_gifts") != std::string::npos;
            return reply(send ? sendGifts : queryGifts);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
    }

    // The reply of GetHwInfo: the homework's kind, its members after a comma, its items, then what joins
    // "data" ("hwstu", bands) after a comma. Open until 2100 unless main gives its own deadline.
    static std::string Info(int hwType, const std::string& main, const std::string& items,
                            const std::string& data) {
        // Adds the default only when main has no expire_time, so that the object never carries the
        // key twice.
        const std::string deadline =
            main.find("expire_time") == std::string::npos ? R"(,"expire_time":4102444800)" : "";
        // main and data are pasted directly behind a finished value, so each must be empty or
        // begin with its own comma. items goes between brackets and needs none at the front.
        return R"({"result":0,"data":{"hwmain":{"hw_id":")" + std::string(kHomeworkId) +
               R"(","hw_name":"Sums",)"
               R"("hw_type":)" +
               std::to_string(hwType) + R"(,"owner_user":1001,"start_time":1798444800)" + deadline + main +
               R"(},"hwitems":[)" + items + "]" + data + "}}";
    }
    // item_context is JSON stored as a string inside JSON, hence the escaped quotes; id 10 gives
    // the content "Q10". Types 4 and 5 also get four options and the correct answer "1".
    static std::string Item(int type, int id, int correct = 0, int answers = 0) {
        return R"({"item_type":)" + std::to_string(type) + R"(,"item_id":)" + std::to_string(id) +
               R"(,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Q)" + std::to_string(id) +
               R"(\"}]}")" + R"(,"cnt_right":)" + std::to_string(correct) + R"(,"cnt_answer":)" +
               std::to_string(answers) +
               (type == 4 || type == 5 ? R"(,"options_count":4,"correct_answer":"1")" : "") + "}";
    }
    // {3, 4} becomes [3,4], and an empty list becomes [].
    static std::string Ids(const std::vector<int>& ids) {
        std::string text = "[";
        for (size_t i = 0; i < ids.size(); ++i)
            text += (i ? "," : "") + std::to_string(ids[i]);
        return text + "]";
    }

    // A class row of the teacher's list for the homework, with its counts.
    vqHWItem* MakeClassRow(int hwType, int students, int read, int submitted) {
        vqJson element;
        const std::string text = R"({"hw_id":")" + std::string(kHomeworkId) + R"(","hw_type":)" +
                                 std::to_string(hwType) +
                                 R"(,"owner_user":1001,"classarray":[{"class_id":601,)"
                                 R"("cnt_stu":)" +
                                 std::to_string(students) + R"(,"cnt_read":)" + std::to_string(read) +
                                 R"(,"cnt_submit":)" + std::to_string(submitted) + "}]}";
        EXPECT_TRUE(element.parse(text.c_str()));
        CC_SAFE_RELEASE_NULL(classRow);
        CC_SAFE_RELEASE_NULL(classHomework);
        classHomework = vqHWTeacherHomework::create(&element);
        classHomework->retain();
        classRow = vqHWItem::create(4, classHomework);
        classRow->retain();
        // Ties the row to the one class in the JSON, the same id by which ClassEntry looks up its
        // counts.
        classRow->classId = kClass;
        return classRow;
    }
    // Valid only after MakeClassRow or Open, because classHomework is null until then.
    vqJson* ClassEntry() const { return classHomework->FindClass(kClass); }

    // Opens the check of the class row and waits until its list is built.
    vqHWCheckScene* Open(int hwType, int students = 40, int read = 0, int submitted = 0) {
        cocos2d::CCScene* scene =
            vqHWCheckScene::scene(MakeClassRow(hwType, students, read, submitted), kSchool, kMe);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        vqHWCheckScene* check = Find(scene);
        // The reply arrives over HTTP some frames later, so a fixed number of steps would not do;
        // rows in the list are the sign that it was handled.
        const bool built = check && harness.stepUntil([&] { return !check->GetRows().empty(); });
        harness.steps(2);
        return built ? check : nullptr;
    }
    // Looks at direct children only and returns the first match.
    static vqHWCheckScene* Find(cocos2d::CCNode* scene) {
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        // A cocos2d node without children returns a null array, so the loop tests the pointer
        // before each count.
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* check = dynamic_cast<vqHWCheckScene*>(children->objectAtIndex(i)))
                return check;
        }
        return nullptr;
    }

    static std::vector<Row> Rows(vqHWCheckScene* check) {
        std::vector<Row> rows;
        for (vqHWCheckItem* row : check->GetRows())
            rows.push_back({row->kind, row->subKind, row->order});
        return rows;
    }
    static std::vector<vqHWCheckItem*> RowsOf(vqHWCheckScene* check, int kind, int subKind) {
        std::vector<vqHWCheckItem*> rows;
        for (vqHWCheckItem* row : check->GetRows()) {
            // A negative subKind stands for any, so RowsOf(check, 2, -1) takes the rows of kind 2
            // whatever their subkind.
            if (row->kind == kind && (subKind < 0 || row->subKind == subKind))
                rows.push_back(row);
        }
        return rows;
    }
    static std::vector<int> Uids(vqHWCheckItem* row, int bits = 0) {
        std::vector<int> uids;
        for (int i = 0; i < row->GetUserCount(); ++i) {
            // A user must have all the given bits: with bits 5, flags 7 pass since 7 & 5 is 5,
            // while flags 4 do not. The default 0 lets everyone through.
            if ((row->GetUserAt(i)->flags & bits) == bits)
                uids.push_back(row->GetUserAt(i)->uid);
        }
        return uids;
    }

    std::vector<vqtest::RecordedRequest> requestsTo(const std::string& path) const {
        return server.requestsTo(path);
    }
    // The remote calls of a method, their envelopes decoded.
    std::vector<std::string> Calls(const std::string& method) const {
        std::vector<std::string> calls;
        for (const vqtest::RecordedRequest& request : requestsTo(vqHWCheckScene::kGiftPath)) {
            const std::string args = vq_url_decode(request.formValue("args"));
            // The quotes make the whole name match, so a method whose name merely begins the same
            // way is not counted.
            if (args.find("\"" + method + "\"") != std::string::npos)
                calls.push_back(args);
        }
        return calls;
    }
    // count is compared with the total recorded for the path, so a test waiting for one more
    // request has to add those already made.
    bool waitFor(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return requestsTo(path).size() >= count; });
    }
    bool settle() {
        // False means that the waiting display was still up when the stepping ended.
        const bool done = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return done;
    }

    // The wording is made short for comparisons. The placeholders matter: hw_txt_answer_stat takes
    // a text and then a number, the other counted texts one number.
    static constexpr const char* kTexts =
        R"({"RscStrings":{"hw_txt_not":"Not ","hw_txt_done":"Already ","hw_txt_read":"read","hw_txt_commit":"submitted",)"
        R"("hw_txt_readnotcommit":"read, not submitted","hw_txt_check_count":"%d pupils","vqdate_today":"Today",)"
        R"("vqdate_month":"/","vqdate_day":"","hw_txt_correct":"Correct ","hw_txt_below":" and below",)"
        R"("hw_redflower_reason_read":"for reading","hw_redflower_reason_commit":"for handing in",)"
        R"("hw_topic_true":"true","hw_topic_false":"false","hw_txt_answer_stat":"%s: %d",)"
        R"("hw_txt_unanswered":"none: %d","hw_txt_answer_other":"other: %d"},)"
        R"("MsgStrings":{"hw_txt_sms_send":"Sent","hw_txt_remind_confirm":"Remind?",)"
        R"("hw_txt_redflower_group_confirm":"Flowers?","hw_txt_redflower_alarm":"All have one"}})";

    // A test may put another role here before start().
    vqtest::SessionUser user = vqtest::SessionUser::teacher(kMe, "Ms Wang");
    // Empty until the test fills it, unlike the other replies, which have a usable default.
    std::string info;
    std::string sms = R"({"result":0})";
    std::string sendGifts = R"({"c":200,"v":{"v1":true,"v2":[]}})";
    std::string queryGifts = R"({"c":200,"v":[]})";

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Members are destroyed in reverse order, so each recorder stands before its registration and
    // outlives it. The authoring pair below follows the same order.
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    vqtest::RecordingAuthoringScreens authoring;
    vqtest::ScopedService<vqHomeworkAuthoringScreens> authoringRegistered{authoring};
    vqHWTeacherHomework* classHomework = nullptr;
    vqHWItem* classRow = nullptr;
    vqHomework* homework = nullptr;

    // Whether open makes its screen when the shipped layout at path (below res/) has the widget called
    // name renamed ("" renames none). The test's own resource folder links to every shipped file but that
    // one, so the screen finds the rest whatever layout folders the window's shape chooses.
    template <typename Open>
    bool OpensWithoutWidget(const char* path, const char* name, Open open) {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        const std::string root = files->getResourceRootPath();
        // An empty root means that resources are looked up from the working directory; the links
        // need a real path to start from.
        const std::filesystem::path shipped =
            root.empty() ? std::filesystem::current_path() : std::filesystem::path(root);
        std::ifstream in(shipped / path);
        std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(layout.empty()) << path;
        // With the quotes, Button_1 does not match inside "Button_10". Only the first occurrence
        // is renamed.
        const std::string quoted = std::string("\"") + name + "\"";
        // An empty name leaves the layout as it is, which shows that the screen does open from the
        // linked folder and that a failure comes from the missing widget.
        if (*name) {
            const size_t at = layout.find(quoted);
            EXPECT_NE(at, std::string::npos) << name;
            if (at != std::string::npos)
                layout.replace(at, quoted.size(), "\"Gone\"");
        }
        const std::filesystem::path own = harness.home().root() / "res";
        // Clears the tree of an earlier call, since creating a link that already exists fails.
        // remove_all deletes links without following them, so the shipped files stay.
        std::filesystem::remove_all(own);
        LinkAllBut(shipped, own, path);
        // Must follow the linking, which makes the folders on the way to path real ones. Through a
        // linked folder this write would end up in the shipped file.
        harness.home().writeFile(std::string("res/") + path, layout);
        files->setResourceRootPath(own.string() + "/");
        const bool opened = open();
        // Restored before returning, so that screens opened later load the shipped layouts again.
        files->setResourceRootPath(root);
        return opened;
    }
    // Walks down left one folder at a time. For a/b.json it links everything but a, then makes a
    // real folder a and links everything in it but b.json. left must be relative and not empty,
    // and from should be absolute, because a link keeps its target as written.
    static void LinkAllBut(const std::filesystem::path& from, const std::filesystem::path& to,
                           const std::filesystem::path& left) {
        const std::filesystem::path first = *left.begin();
        std::filesystem::create_directories(to);
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            if (entry.path().filename() != first)
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        }
        const std::filesystem::path rest = left.lexically_relative(first);
        // At the last component the relative path is ".", which ends the recursion.
        if (!rest.empty() && rest != ".")
            LinkAllBut(from / first, to / first, rest);
    }

private:
    // body refers to the fixture's member, so its text is read here, at the time of the request.
    vqtest::CannedReply reply(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        return vqtest::jsonReply(body);
    }
    std::mutex mutex_;
};

}  // namespace hwcheck
