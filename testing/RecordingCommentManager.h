/*
 * A test double for the comment manager that hands out fixed or test-set answers and keeps the
 * events it is told of. The getters read the public fields at each call, so a test can change a
 * field midway and the next question gets the new value. Events collect in arrival order, and
 * nothing here clears them.
 */
#pragma once

#include "features/comment/vqCommentManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vqtest {

// The comment widget's side of the controller: answers set by the test, events recorded.
class RecordingCommentManager : public vqCommentManager {
public:
    using Event = std::tuple<int, int, intptr_t, int>;

    void onCommentEvent(int kind, int code, intptr_t value, int extra) override {
        events.emplace_back(kind, code, value, extra);
    }
    int getPageSize() override { return pageSize; }
    // operator[] inserts 0 for a page key it has not met, so an unknown page counts as empty and
    // merely asking adds an entry to `shown`.
    int getShownCount(int pageKey) override { return shown[pageKey]; }
    std::string getTweetId() override { return tweetId; }
    int getAuthorId() override { return authorId; }
    int getAppId() override { return appId; }
    int getAscending() override { return 0; }
    // Sending ignores the test's field: with calValue at 5, false gives 5 and true still gives 3.
    int getCalValue(bool forSending) override { return forSending ? 3 : calValue; }
    int getFilter() override { return 1; }
    bool canComment() override { return true; }
    bool canReplyOwn() override { return true; }
    bool canManageComments() override { return false; }
    bool canDeleteOwn() override { return true; }
    bool canUnlike() override { return true; }
    bool isThumbSorted() override { return thumbSorted; }
    int getStartPage() override { return 2; }
    bool isFoldable() override { return false; }
    int getMinLength() override { return 0; }
    int getMaxLength() override { return 200; }
    std::string getActionUrl(int kind) override {
        // find leaves `paths` unchanged; a kind without an entry gives an empty string.
        auto found = paths.find(kind);
        return found == paths.end() ? "" : found->second;
    }
    bool showsWaitingBox() override { return waitingBox; }
    vqCommentDelegate* getDelegate() override { return nullptr; }
    std::string getReplyTemplate() override { return ""; }
    int getContextUserId() override { return 0; }
    int getContextId() override { return contextId; }
    int getContextSubId() override { return 0; }
    std::string getContextContent() override { return ""; }

    std::vector<Event> events;
    std::map<int, int> shown;
    std::map<int, std::string> paths;
    std::string tweetId = "news-7";
    int pageSize = 10;
    int authorId = 500;
    int appId = 31;
    int calValue = 0;
    int contextId = 0;
    bool thumbSorted = false;
    bool waitingBox = false;
};

}  // namespace vqtest
