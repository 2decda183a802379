#pragma once

#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace classmoments_test {

// One remote call of the class-space path, its envelope decoded.
struct SpaceCall {
    std::string method;
    // A clone owned by this record, so it stays valid after the decoded request it came from is
    // gone.
    std::unique_ptr<vqJson> v;
};

// The share sheet and report pop-up, recorded.
class RecordingComments : public vqCommentServices {
public:
    struct Share {
        int appId, subId, kind;
        std::string link, title, summary, picture, programLink;
    };
    bool OpenShareSheetWithLinks(int appId, int subId, int kind, const std::string& link,
                                 const std::string& title, const std::string& summary,
                                 const std::string& picture, const std::string& programLink) override {
        shares.push_back({appId, subId, kind, link, title, summary, picture, programLink});
        return true;
    }
    cocos2d::CCObject* ShowContentReport(cocos2d::CCNode*, int appId, const std::string& contentId,
                                         int authorId) override {
        // Kept as "appId/contentId/authorId", so one string comparison checks all three.
        reports.push_back(std::to_string(appId) + "/" + contentId + "/" + std::to_string(authorId));
        return nullptr;
    }
    // The blocks asked for; none is made.
    CLCBase* CreateCommentBlock(const vqCommentBlockSettings& settings, CListView*, cocos2d::CCObject*,
                                SEL_EventHandler) override {
        blocks.push_back(settings);
        return nullptr;
    }
    std::vector<Share> shares;
    std::vector<std::string> reports;
    std::vector<vqCommentBlockSettings> blocks;
};

class RecordingViewer : public vqImageViewerServices {
public:
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        // Just the number of cells and the starting index are kept, not the cells themselves.
        shown.push_back({request.cells.size(), request.start});
        return nullptr;
    }
    std::vector<std::pair<size_t, size_t>> shown;
};

// The text resources the app is started with unless a test passes others. The %s and %d places are
// filled with a name or a number by whoever formats them.
inline constexpr const char* kTexts =
    R"({"RscStrings":{"labeltxt_share_reply":"Reply","classspace_label_all":"All",
  "classspace_photo_tab_up":"Photos up","classspace_photo_tab_down":"Photos down",
  "comment_label_banned":"%s is banned","comment_label_banned_noname":"Banned"},
  "MsgStrings":{"msg_share_too_short_comment":"At least %d","msg_share_too_long_comment":"At most %d",
  "msg_share_emptycomment":"Empty","msg_classspace_no_rule":"No right","msg_share_delete_failed":"Delete failed",
  "msg_classspace_addgood_onetimes":"Once","msg_classspace_addgoodfailed":"Like failed",
  "msg_classspace_delgoodfailed":"Unlike failed","msg_share_addgoodfail":"Like went wrong",
  "Share_Title_classmoments":"Class moment"}})";

// The feed screen against a loopback class-space service that serves pages of 5 from a list of posts.
class ClassMomentsFixture : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user, const char* texts = kTexts) {
        server.on("POST", vqClassMomentsScene::kSpacePath, [this](const vqtest::RecordedRequest& request) {
            vqJson call;
            // The form field "args" holds URL-encoded JSON: "m" is the method name and "v" the
            // object with its arguments.
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            vqJson* v = call.getObject("v", true);
            // Held while the answer function runs, so that function must not call setFeed(),
            // setMethod() or setClassReply(): they lock the same non-recursive mutex and would
            // deadlock.
            std::lock_guard<std::mutex> lock(mutex);
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            auto handler = methods.find(call.getString("m", ""));
            // A method without an answer of its own still gets a successful reply with an empty
            // "v", so a test needs to set up just the methods it cares about.
            reply.body = handler == methods.end() ? R"({"c":200,"v":{}})" : handler->second(*v);
            const std::string method = call.getString("m", "");
            // Three separate reasons to keep a reply back. holdNext concerns just pages after a
            // cursor, so the first page (v3 = 0) still goes out; holdMethod matches one exact
            // name; holdClass matches names that begin with get_class_room_info, which covers the
            // "info2" form too, when v1 is that class.
            reply.holdUntilReleased =
                (holdNext && method == "get_content_list_by_categorys" && v->getInt("v3", 0) != 0) ||
                (!holdMethod.empty() && method == holdMethod) ||
                (holdClass != 0 && method.rfind("get_class_room_info", 0) == 0 &&
                 v->getInt("v1", 0) == holdClass);
            return reply;
        });
        // Both names get the same function. It reads classReply at each call, so a later
        // setClassReply() reaches both.
        methods["get_class_room_info"] =
            methods["get_class_room_info2"] = [this](vqJson&) { return classReply; };
        methods["get_content_list_by_categorys"] = [this](vqJson& v) { return pageOf(v); };
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, texts));
    }
    // What the server answers, changed while it runs.
    void setFeed(std::vector<std::string> posts) {
        // Taken because the server's handler reads the feed under the same mutex.
        std::lock_guard<std::mutex> lock(mutex);
        feed = std::move(posts);
    }
    void setMethod(const std::string& method, std::function<std::string(vqJson&)> answer) {
        std::lock_guard<std::mutex> lock(mutex);
        methods[method] = std::move(answer);
    }
    void setClassReply(const std::string& reply) {
        std::lock_guard<std::mutex> lock(mutex);
        classReply = reply;
    }
    // Posts with row ids from `first` down, each with `pictures` pictures.
    static std::vector<std::string> Posts(int count, int first = 100, int pictures = 1) {
        std::vector<std::string> posts;
        for (int i = 0; i < count; ++i) {
            std::string images;
            // Entries are joined with "|" as path,width,height: two pictures give
            // "p0.png,100,100|p1.png,100,100". With 0 pictures the text stays empty.
            for (int p = 0; p < pictures; ++p)
                images += (p ? "|" : "") + std::string("p") + std::to_string(p) + ".png,100,100";
            vqJson content;
            content.setString("content", ("Post " + std::to_string(first - i)).c_str());
            content.setStdString("img", images);
            std::string contentText;
            content.toString(&contentText);
            vqJson post;
            post.setInt("row_id", first - i);
            post.setInt("user_id", 2002);
            post.setInt("class_id", 601);
            post.setString("in_time", "2026-12-01 10:00:00.000");
            // The content goes in as JSON text inside a string, not as a nested object, so a
            // reader has to parse it a second time.
            post.setStdString("content_value", contentText);
            std::string text;
            post.toString(&text);
            posts.push_back(text);
        }
        return posts;
    }
    // The page after the cursor "v3", "v4" posts long.
    std::string pageOf(vqJson& v) {
        const int cursor = v.getInt("v3", 0);
        const int size = v.getInt("v4", 5);
        std::string list;
        int taken = 0;
        for (const std::string& text : feed) {
            vqJson post;
            post.parse(text.c_str());
            if (cursor != 0 && post.getInt("row_id", 0) >= cursor)
                continue;
            if (taken == size)
                break;
            list += (taken++ ? "," : "") + text;
        }
        return R"({"c":200,"v":{"v1":[)" + list + "]}}";
    }
    vqClassMomentsScene* open(bool member, int classId = 601) {
        vqClassMomentsScene* screen = vqClassMomentsScene::create(member, classId, true);
        // This records a failure without ending the test, so the null case is still handled below
        // and null goes back to the caller.
        EXPECT_NE(nullptr, screen);
        if (screen)
            runScene(CEasyScene::SceneHolding(screen));
        return screen;
    }
    std::vector<SpaceCall> calls(const std::string& method = "") const {
        std::vector<SpaceCall> found;
        for (const vqtest::RecordedRequest& request : server.requestsTo(vqClassMomentsScene::kSpacePath)) {
            vqJson call;
            // Requests whose arguments do not parse are left out, so they do not count in
            // waitForCalls() either.
            if (!call.parse(vq_url_decode(request.formValue("args")).c_str()))
                continue;
            if (!method.empty() && method != call.getString("m", ""))
                continue;
            vqJson* v = call.getObject("v", true);
            found.push_back({call.getString("m", ""), std::unique_ptr<vqJson>(v->clone())});
        }
        return found;
    }
    // The count covers every matching request since the server started, not just those after this
    // call: to wait for a second page request, pass 2 rather than 1.
    bool waitForCalls(const std::string& method, size_t count) {
        return harness.stepUntil([&] { return calls(method).size() >= count; });
    }
    bool settle() {
        // Two steps first let a waiting dialog come up. Without them the condition below could
        // hold at once, before the request had begun. The two steps at the end let the screen take
        // in the result.
        harness.steps(2);
        const bool settled = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return settled;
    }
    CListView* listOf(vqClassMomentsScene* screen) { return screen->GetMainList()->listView; }
    // The post cells of the list, in order.
    std::vector<vqClassMomentsCell*> cells(vqClassMomentsScene* screen) {
        std::vector<vqClassMomentsCell*> found;
        CListView* list = listOf(screen);
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // The list may hold other nodes, such as the empty panel, so an index into the result
            // is not an index into the list.
            if (auto* cell = dynamic_cast<vqClassMomentsCell*>(list->GetNodeAt(i)))
                found.push_back(cell);
        }
        return found;
    }
    // The empty panel in the list, when it is there.
    CLCBase* emptyPanel(vqClassMomentsScene* screen) {
        CListView* list = listOf(screen);
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* control = CLCBase::AsControl(list->GetNodeAt(i));
            // The blank after the underscore is part of the name being compared and has to stay.
            if (control && control->name == "Panel_ nothing")
                return control;
        }
        return nullptr;
    }
    // False for a missing panel or a missing part too, so a false answer does not prove that the
    // part exists. It reads the part's own flag and not those of its parents.
    static bool shown(CLCBase* panel, const char* name) {
        CLCBase* part = panel ? panel->FindByName(name) : nullptr;
        return part && part->isVisible();
    }

    // Guards methods, feed and classReply, which tests change while the server may be answering.
    std::mutex mutex;
    std::map<std::string, std::function<std::string(vqJson&)>> methods;
    std::vector<std::string> feed = Posts(12);
    std::string classReply =
        R"({"c":200,"v":{"class_id":601,"area_id":440106,"school_id":9,"private_flag":""}})";
    bool holdNext = false;
    // Replies to this method, or to the class requests of this class, wait until the server releases them.
    std::string holdMethod;
    int holdClass = 0;
    // After what its handler reads, so that it stops answering before they go.
    vqtest::FakeHttpServer server;
    RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    RecordingViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> viewerRegistered{viewer};
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    vqtest::TestAppBase app;
};

}  // namespace classmoments_test
