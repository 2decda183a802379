/*
 * Runs the moments screens against a loopback HTTP service that answers from posts, comments and
 * canned replies held in memory, with recording fakes in place of the app's own services. A test
 * sets the fixture's members, calls start() to register the routes and sign in, then opens a
 * screen and waits for it to settle. The handlers that use those members lock the mutex and read
 * them at each request, so a change made after start() shows in the next reply. A comment posted
 * with a successful reply is stored, and later page requests return it. The fakes keep what a
 * screen asked of the share sheet, the picture viewer and the app, so a test can check it
 * afterwards.
 */
#pragma once

#include "app/public/vqCommentServices.h"
#include "app/public/vqMomentsNoticeCounts.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/screens/vqMomentsScene.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShellApp.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace moments_test {

// The two ids must differ, since Posts() relies on its author being someone other than the viewer.
// The default unreadReply spells 3002 out as text, so a new value for kFriend has to be made there
// as well.
constexpr int kViewer = 3001;
constexpr int kFriend = 3002;

// The share sheet and the report pop-up, recorded.
class RecordingComments : public vqCommentServices {
public:
    struct Share {
        int appId, subId, kind;
        std::string link, title, summary, picture, programLink;
    };
    // Answers true without opening anything, so the caller goes on as if the sheet had been shown.
    bool OpenShareSheetWithLinks(int appId, int subId, int kind, const std::string& link, const std::string& title,
                                 const std::string& summary, const std::string& picture,
                                 const std::string& programLink) override {
        shares.push_back({appId, subId, kind, link, title, summary, picture, programLink});
        return true;
    }
    // Each report is flattened to app/content/author, so content "100" by author 3002 in app 5 is
    // kept as "5/100/3002". The node is ignored and no pop-up object comes back.
    cocos2d::CCObject* ShowContentReport(cocos2d::CCNode*, int appId, const std::string& contentId,
                                         int authorId) override {
        reports.push_back(std::to_string(appId) + "/" + contentId + "/" + std::to_string(authorId));
        return nullptr;
    }
    std::vector<Share> shares;
    std::vector<std::string> reports;
};

// The shell's moments notice counts.
class FakeNoticeCounts : public vqMomentsNoticeCounts, public vqShellServices {
public:
    int GetLikeCount() const override { return likes; }
    int GetCommentCount() const override { return comments; }
    int GetReplyCount() const override { return replies; }
    void ClearNewShare() override { ++newShareClears; }
    // Zeroes the three interaction counts together but leaves newShareClears alone, which counts
    // calls and is not a notice count itself.
    void ClearInteractions() override { likes = comments = replies = 0; }
    // The object is both the shell service and the counts it hands out, so registering it as
    // vqShellServices is enough for a screen to reach the numbers a test sets here.
    vqMomentsNoticeCounts* GetMomentsNoticeCounts() override { return this; }
    int likes = 0, comments = 0, replies = 0, newShareClears = 0;
};

class RecordingViewer : public vqImageViewerServices {
public:
    // Gives back the one reference ShowImageViewer took for each recorded panel.
    ~RecordingViewer() override {
        for (cocos2d::CCNode* panel : panels)
            panel->release();
    }
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        shown.push_back({request.cells.size(), request.start});
        // Panels are reference counted, and no viewer is built here to hold them. Without the
        // retain a panel could be freed once the caller lets go, and a test could not look into it
        // afterwards. A request without a panel adds to shown but not to panels, so the indexes of
        // the two lists need not match.
        if (request.bottomPanel) {
            request.bottomPanel->retain();
            panels.push_back(request.bottomPanel);
        }
        return nullptr;
    }
    // Pairs of the number of cells in the request and its start value.
    std::vector<std::pair<size_t, size_t>> shown;
    std::vector<cocos2d::CCNode*> panels;  // retained
};

// One JSON object in two groups, handed to startSignedIn() as the texts of the session. The
// entries with %d are formats, so an edited text should keep its placeholder.
inline constexpr const char* kTexts =
    R"({"RscStrings":{"labeltxt_share_reply":" re ","moment_comment_placeholder":"Write a comment",
  "moment_unread_message":"%d new","moment_deleted":"Deleted","moment_delete_reply":"Delete comment?",
  "moment_delete_post":"Delete post?","labeltxt_moment_title":"Moments","labeltxt_moment_detail":"Moment",
  "moment_publish_empty":"Write something","labeltxt_common_today":"Today",
  "labeltxt_common_yestoday":"Yesterday","default_sign":"No sign","moment_Image_Count":"%d pictures",
  "moment_PersonPage_Name":"Mine"},
  "MsgStrings":{"msg_share_too_short_comment":"At least %d","msg_share_too_long_comment":"At most %d",
  "msg_share_emptycomment":"Empty","msg_share_delete_failed":"Delete failed","msg_share_addgoodfail":"Like failed",
  "msg_share_addcommentfail":"Comment failed","msg_share_outofMax":"At most 9",
  "msg_share_repeatimage":"Already there","error_uploadattachmentfail":"Upload failed",
  "msg_share_issharelink":"Share link?","error_unknown":"Network","error_timeout":"Timed out"}})";

// The application object as the shell's: "vqshell://" links are its own, and those it runs are recorded.
class MomentsApp : public vqtest::RecordingShellApp {
public:
    bool IsOwnAppURI(const char* text) override { return std::string(text ? text : "").rfind("vqshell://", 0) == 0; }
    // Reports success and navigates nowhere; the origin is kept beside the link so a test can
    // check both.
    bool RunURIFrom(const char* uri, vqUriOrigin origin) override {
        ran.push_back({uri ? uri : "", origin});
        return true;
    }
    std::vector<std::pair<std::string, vqUriOrigin>> ran;
};

// A post entry of the service: a text post by default, pictures when given.
inline std::string PostEntry(int postId, int author, const std::string& text, const std::string& pictures = "",
                             const std::string& likers = "[]") {
    // The content is serialized first and then stored as a string, so sns_cont holds JSON text
    // inside JSON and not a nested object.
    vqJson content;
    content.setStdString("cont", text);
    if (!pictures.empty())
        content.setStdString("mume", pictures);
    std::string contentText;
    content.toString(&contentText);
    vqJson entry;
    entry.setInt("sns_id", postId);
    entry.setInt("user_id", author);
    // The type follows from the pictures: 1 for a post without them, 3 for a post with them.
    entry.setInt("sns_type", pictures.empty() ? 1 : 3);
    entry.setStdString("sns_cont", contentText);
    // The time grows with the id, so post 100 is one second later than post 99 and ids give the
    // order in time too.
    entry.setInt("in_time", 1700000000 + postId);
    std::string text2;
    entry.toString(&text2);
    // Drops the closing brace and appends the like fields as raw text, which keeps good_uids an
    // array. The count comes from the commas: "[]" gives 0, "[3001]" gives 1 and "[3001,3002]"
    // gives 2. The likers must therefore be a flat list of ids.
    return text2.substr(0, text2.size() - 1) + R"(,"cnt_good":)" +
           std::to_string(likers == "[]" ? 0 : 1 + static_cast<int>(std::count(likers.begin(), likers.end(), ','))) +
           R"(,"good_uids":)" + likers + "}";
}

// As with a post, the text is wrapped in its own JSON and stored as a string. All comments carry
// the same time, so they can be told apart by id but not by time.
inline std::string CommentEntry(int commentId, int postId, int writer, int answered, const std::string& text) {
    vqJson content;
    content.setStdString("cont", text);
    std::string contentText;
    content.toString(&contentText);
    vqJson entry;
    entry.setInt("cmt_id", commentId);
    entry.setInt("sns_id", postId);
    entry.setInt("from_user_id", writer);
    entry.setInt("to_user_id", answered);
    entry.setStdString("sns_cmt", contentText);
    entry.setInt("in_time", 1700000100);
    std::string out;
    entry.toString(&out);
    return out;
}

// The moments screens against a loopback service holding posts and their comments.
class MomentsScreenFixture : public vqtest::SignedInScreenFixture {
protected:
    explicit MomentsScreenFixture(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920))
        : vqtest::SignedInScreenFixture(frame) {}
    // Call it once the members the first requests depend on are set. It can end early on a fatal
    // failure, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void start(int viewer = kViewer) {
        server.on("GET", "/rest/sns/gsns.ashx", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(pageOf(request));
        });
        server.on("GET", vqMomentsScene::kUnreadPath, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(unreadReply, unreadStatus);
        });
        server.on("POST", "/rest/sns/gcomment.ashx", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            vqtest::CannedReply reply = vqtest::jsonReply(commentsOf(request));
            // Only the flag and the page number decide: with holdLaterPages set, page "1" is still
            // answered at once while page "2" waits, which lets a test act in the middle of
            // loading more.
            reply.holdUntilReleased = holdLaterPages && request.formValue("page") != "1";
            return reply;
        });
        server.on("POST", "/rest/sns/addcomment.ashx", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // A comment is stored only when the reply about to be sent holds this exact text,
            // without a space after the colon. With a refusal in addReply the list stays as it
            // was.
            if (addReply.find("\"result\":0") != std::string::npos) {
                const int post = std::stoi(request.formValue("sns_id"));
                // The id comes from the list's size before the insertion: the first comment of an
                // empty post is 900, the next 901. The writer is kViewer, whichever viewer start()
                // was given.
                comments[post].push_back(CommentEntry(900 + static_cast<int>(comments[post].size()), post, kViewer,
                                                      std::stoi(request.formValue("to_user_id")),
                                                      request.formValue("cont")));
            }
            return vqtest::jsonReply(addReply);
        });
        // Echoes the requested key. The stored value is pasted between quotes without escaping, so
        // it must be valid inside a JSON string.
        server.on("GET", "/ssp/kv/pget.ashx", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(R"({"result":0,"Id":")" + request.queryValue("key") + R"(","value":")" +
                                     storedBackground + R"("})");
        });
        // Accepts a write without storing it; a later read still returns storedBackground.
        server.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(R"({"result":0})"));
        for (const char* path : {"/rest/sns/good.ashx", "/rest/sns/rcomment.ashx", "/rest/sns/remove.ashx"}) {
            // The path is captured by value because the loop variable is gone by the time a
            // request arrives. Looking it up with count() first keeps an unset path on the default
            // success reply, where operator[] alone would create an empty one.
            server.on("POST", path, [this, path](const vqtest::RecordedRequest&) {
                std::lock_guard<std::mutex> lock(mutex);
                return vqtest::jsonReply(replies.count(path) ? replies[path] : R"({"result":0})");
            });
        }
        // Signing in comes last, when all the routes above are in place.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(viewer), kTexts));
    }
    // A page of the circle's posts, or the post of "sns_id".
    std::string pageOf(const vqtest::RecordedRequest& request) {
        // A reply set here replaces both the list and the single post. The caller already holds
        // the mutex, which is not recursive, so this method must not lock it again.
        if (!getReply.empty())
            return getReply;
        const std::string id = request.queryValue("sns_id");
        std::string list;
        if (!id.empty()) {
            for (const std::string& post : posts) {
                // The comma ends the number, so id 10 does not match post 100. An unknown id
                // leaves the list empty and still reports success.
                if (post.find("\"sns_id\":" + id + ",") != std::string::npos)
                    list = post;
            }
            return R"({"result":0,"data":[)" + list + "]}";
        }
        const int page = std::stoi(request.queryValue("page"));
        const size_t size = static_cast<size_t>(std::stoi(request.queryValue("page_size")));
        // Pages count from 1. With 5 posts and a size of 2, page 2 gives indexes 2 and 3, page 3
        // gives index 4 alone, and page 4 starts at 6 and gives an empty list.
        for (size_t i = (page - 1) * size; i < posts.size() && i < page * size; ++i)
            list += (list.empty() ? "" : ",") + posts[i];
        return R"({"result":0,"data":[)" + list + "]}";
    }
    std::string commentsOf(const vqtest::RecordedRequest& request) {
        const int post = std::stoi(request.formValue("sns_id"));
        const int page = std::stoi(request.formValue("page"));
        // A post without comments gets an empty list here, and so an empty page. The caller holds
        // the mutex.
        const std::vector<std::string>& all = comments[post];
        std::string list;
        // The page size is fixed at 15: page 1 covers indexes 0 to 14, page 2 starts at 15.
        for (size_t i = (page - 1) * 15; i < all.size() && i < static_cast<size_t>(page) * 15; ++i)
            list += (list.empty() ? "" : ",") + all[i];
        return R"({"result":0,"data":[)" + list + "]}";
    }
    // Returns null after a recorded failure, as a method with a result cannot use ASSERT;
    // otherwise the first page has been waited for.
    vqMomentsScene* openFeed() {
        vqMomentsScene* feed = vqMomentsScene::create();
        EXPECT_NE(feed, nullptr);
        if (feed) {
            runScene(CEasyScene::SceneHolding(feed));
            settleFeed(feed);
        }
        return feed;
    }
    // Frames that pass no time until the condition holds, so no timer of the screens moves meanwhile;
    // bounded by wall time.
    bool waitFor(const std::function<bool()>& condition) {
        // The steps advance no game time, so the limit has to come from the real clock. It is
        // looked at only while the condition fails, and false means that 30 seconds went by.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.step(0);
            std::this_thread::yield();
        }
        return true;
    }
    // The waiting box gone and a few frames for what followed the reply.
    void settle() {
        // These frames let a box that is about to appear do so; without them the wait could end
        // before it was ever shown.
        harness.steps(3, 0);
        waitFor([&] { return !dialogs.waitingShown; });
        harness.steps(3, 0);
    }
    // The feed's page request answered.
    void settleFeed(vqMomentsScene* feed) {
        waitFor([&] { return !feed->IsBusy(); });
        settle();
    }
    size_t requestsTo(const char* path) const { return server.requestsTo(path).size(); }
    static std::vector<vqMomentsCell*> cellsOf(CLCListView* list) {
        std::vector<vqMomentsCell*> found;
        for (int i = 0; i < list->listView->GetCellCount(); ++i) {
            // The cast skips rows of other kinds and rows without a node, so an index in the
            // result is not a row number.
            if (auto* cell = dynamic_cast<vqMomentsCell*>(list->listView->GetNodeAt(i)))
                found.push_back(cell);
        }
        return found;
    }
    // The posts the feed lists, in order: its rows after the header rows (rows far below the view have no
    // node loaded, so the ids come from the cache the rows were made from).
    static std::vector<int> postIdsOf(vqMomentsScene* feed) {
        std::vector<int> ids;
        // One row is taken off for the header. The cache size bounds the loop as well, and an
        // empty list gives -1 rows and so no ids.
        const int rows = feed->GetList()->listView->GetCellCount() - 1;
        for (int i = 0; i < rows && i < static_cast<int>(feed->GetCache()->Size()); ++i)
            ids.push_back(feed->GetCache()->Items()[static_cast<size_t>(i)]->getInt("mid", 0));
        return ids;
    }
    // Posts from `first` down, by the viewer's friend.
    static std::vector<std::string> Posts(int count, int first = 100) {
        // Ids count down, so Posts(5) gives 100 to 96, newest first.
        std::vector<std::string> made;
        for (int i = 0; i < count; ++i)
            made.push_back(PostEntry(first - i, kFriend, "Post " + std::to_string(first - i)));
        return made;
    }

    // Guards the members below that the handlers use. The server is declared after them and so is
    // destroyed before them.
    std::mutex mutex;
    std::vector<std::string> posts = Posts(5);
    std::map<int, std::vector<std::string>> comments;
    std::map<std::string, std::string> replies;
    std::string addReply = R"({"result":0})";
    std::string unreadReply = R"({"result":0,"data":[{"from_user_id":3002}]})";
    std::string getReply;
    std::string storedBackground;
    int unreadStatus = 200;
    // Comment pages after the first wait until the server releases them.
    bool holdLaterPages = false;
    vqtest::FakeHttpServer server;
    RecordingComments commentSheet;
    // Each registration is declared after its fake, so it ends first and no service stays
    // registered past the life of its object.
    vqtest::ScopedService<vqCommentServices> commentsRegistered{commentSheet};
    FakeNoticeCounts counts;
    vqtest::ScopedService<vqShellServices> countsRegistered{counts};
    RecordingViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> viewerRegistered{viewer};
    vqtest::FakeDownloadImageNodes pictures;
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    MomentsApp app;
};

}  // namespace moments_test
