#pragma once

#include "features/comment/vqComment.h"

#include "app/public/vqApiSvr.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqCommentController.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vqtest {

inline constexpr const char* kPath = "/cmt/api.ashx";
inline constexpr int kMe = 1001;
inline constexpr int kAuthor = 7;

inline int64_t g_steadyMs = 0;
inline int64_t SteadyMs() {
    return g_steadyMs;
}

// A comment record as the service lists it.
inline std::string Record(int id, int likes = 0, const std::string& text = "a comment", int writer = 8) {
    return R"({"id":)" + std::to_string(id) + R"(,"from_user":)" + std::to_string(writer) +
           R"(,"to_user":0,"comment":")" + text +
           R"(","rec_time":"2026-12-01 10:20","level":0,"comment_cnt":0,)"
           R"("thumb_cnt":)" +
           std::to_string(likes) + R"(,"my_thumb_cnt":0})";
}

inline std::string List(const std::vector<std::string>& items) {
    std::string body = R"({"result":0,"ret":{"list":[)";
    for (size_t i = 0; i < items.size(); ++i)
        body += (i ? "," : "") + items[i];
    return body + "]}}";
}

inline std::string Counts(int comments) {
    return R"({"result":0,"ret":{"list":[{"comment_cnt":)" + std::to_string(comments) +
           R"(,"thumb_cnt":0}]}})";
}

// Comment widgets on the running scene of a started application whose comment service is a loopback fake.
class CommentWidgetFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        SetUiSteadyMsSource(SteadyMs);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(
            app, server, {.id = kMe},
            R"({"RscStrings":{"comment_label_edit_count":"%d/%d","comment_label_delete":"Delete?"},)"
            R"("MsgStrings":{"msg_share_too_short_comment":"At least %d"}})"));
        scene = harness.director().getRunningScene();
        const vqtest::ReplyHandler service = [this](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            std::lock_guard<std::mutex> lock(mutex);
            auto found = replies.find(request.formValue("m"));
            reply.body = found == replies.end() ? R"({"result":0,"ret":{}})" : found->second;
            return reply;
        };
        server.on("POST", kPath, service);
        // Where the requests go that have no path of their own.
        server.on("POST", "/gecomment/broker.ashx", service);
    }
    void TearDown() override { SetUiSteadyMsSource(nullptr); }
    void reply(const std::string& method, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        replies[method] = body;
    }
    // Entered on the scene, with its first data asked for.
    vqComment* enter(int mask, int layout, float leftMargin = 0, float rightMargin = 0, float width = 1080) {
        vqComment* widget = vqComment::create(mask, layout, width, kAuthor, leftMargin);
        EXPECT_NE(widget, nullptr);
        if (!widget)
            return nullptr;
        widget->rightMargin = rightMargin;
        widget->appId = 1041;
        widget->SetTweetId("news-1");
        for (int kind : {0, 1, 2, 3, 4, 5, 7, 11})
            widget->setActionUrl(kind, kPath);
        scene->addChild(widget);
        harness.step();
        return widget;
    }
    bool waitForCells(vqComment* widget, size_t count) {
        return harness.stepUntil([&] { return comments(widget).size() == count; });
    }
    // (order, id) of the comment cells of the list, top to bottom.
    std::vector<std::pair<int, int>> comments(vqComment* widget) {
        std::vector<std::pair<int, int>> shown;
        widget->GetList()->LayoutChildren(false);
        std::vector<CLCBase*> cells;
        for (int i = 0; i < static_cast<int>(widget->GetList()->getChildrenCount()); ++i) {
            auto* cell = CLCBase::AsControl(widget->GetList()->getChildren()->objectAtIndex(i));
            if (cell && cell->getTag() > 0 && widget->GetCommentCell(cell->getTag()) == cell)
                cells.push_back(cell);
        }
        std::stable_sort(cells.begin(), cells.end(),
                         [](CLCBase* a, CLCBase* b) { return a->getPositionY() > b->getPositionY(); });
        for (CLCBase* cell : cells)
            shown.emplace_back(cell->layoutOrder, cell->getTag());
        return shown;
    }
    bool listHolds(vqComment* widget, const char* panelName) {
        for (int i = 0; i < static_cast<int>(widget->GetList()->getChildrenCount()); ++i) {
            auto* cell = CLCBase::AsControl(widget->GetList()->getChildren()->objectAtIndex(i));
            if (cell && cell->name == panelName)
                return true;
        }
        return false;
    }
    // The last request of the method; an empty one when none was sent.
    vqtest::RecordedRequest lastOf(const std::string& method) {
        vqtest::RecordedRequest found;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.formValue("m") == method)
                found = request;
        }
        return found;
    }
    size_t sent(const std::string& method) {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.formValue("m") == method ? 1 : 0;
        return count;
    }

    std::mutex mutex;
    std::map<std::string, std::string> replies;
    vqtest::FakeHttpServer server;
    vqtest::RecordingNames names;
    vqtest::TestAppBase app;
    cocos2d::CCScene* scene = nullptr;
};

}  // namespace vqtest
