/*
 * Exercises the moments requests and the post cache against the demo platform without any screen.
 * A request is given a target whose callback stores the reply, and the test then steps the harness
 * until that store has grown by one. Replies go into a cache, where posts are looked up and
 * changed locally, and a second read into an empty cache shows what the platform itself kept.
 * Requests are sent one at a time, since a wait takes the newest reply as its answer.
 */
#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/records/vqMomentsRequests.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each reply kept as the request's checks read it.
class Replies : public cocos2d::CCObject {
public:
    // The reply is cloned because it is read after the callback has returned. A failed reply is
    // stored as null, so the list still grows and the waiting test ends at once instead of running
    // into the limit.
    void OnPosts(int status, vqHttpResponse* response, void*) {
        vqJson* reply = vqMomentsRequests::PostReply(status, response);
        posts.push_back(reply ? std::unique_ptr<vqJson>(reply->clone()) : nullptr);
    }
    void OnAction(int status, vqHttpResponse* response, void*) {
        actions.push_back(vqMomentsRequests::Succeeded(status, response));
    }
    std::vector<std::unique_ptr<vqJson>> posts;
    std::vector<bool> actions;
};

// Targets hold the address of the replies member, so it has to live as long as a request may still
// be answered.
class DemoMoments : public vqtest::DemoPlatformSession {
protected:
    vqMomentsRequests::Target posts() { return {&replies, httpresponse_selector(Replies::OnPosts), nullptr}; }
    vqMomentsRequests::Target action() { return {&replies, httpresponse_selector(Replies::OnAction), nullptr}; }
    // Waits for a reply beyond those already stored, so it must be called before the harness steps
    // again after sending. Null stands for a failed reply as well as for none.
    vqJson* nextPosts() {
        const size_t before = replies.posts.size();
        return harness.stepUntil([&] { return replies.posts.size() > before; }) ? replies.posts.back().get() : nullptr;
    }
    // True needs both an arrived reply and its success; the count is checked first, so back() is
    // not called on an empty list.
    bool nextAction() {
        const size_t before = replies.actions.size();
        return harness.stepUntil([&] { return replies.actions.size() > before; }) && replies.actions.back();
    }
    Replies replies;
};

// pupil01 reads his circle's posts into the feed's cache, likes a classmate's post and comments on it, and
// the post read again carries both.
TEST_F(DemoMoments, APupilReadsHisCircleLikesAPostAndCommentsOnIt) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqMomentsPostCache cache;
    ASSERT_TRUE(vqMomentsRequests::RequestPage(2001, false, 0, 1, posts()));
    vqJson* page = nextPosts();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(cache.AppendReply(page), 5);
    vqMomentsPostCache::Item post = cache.Find(4);
    ASSERT_NE(post, nullptr);
    vqJson* object = (*post->getArray("object"))[0]->value.object;
    EXPECT_STREQ(object->getString("text", ""), "I finished my reading book!") << "the tags are gone";
    vqMomentsPostCache::Item pictures = cache.Find(5);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ((*pictures->getArray("object"))[0]->value.object->getInt("type", 0), vqMomentsPost::kPictures);

    // Position 0 in the likers proves that the like exists before it is taken back; the next
    // request passes false for that reason.
    ASSERT_EQ(vqMomentsPost::LikerIndex(post.get(), 2001), 0) << "pupil01 liked it in the seed";
    ASSERT_TRUE(vqMomentsRequests::SendLike(4, false, post->getInt("uid", 0), action()));
    ASSERT_TRUE(nextAction());
    vqMomentsPost::ApplyLikeTaken(post.get(), 2001);
    // The default of -1 keeps a missing field apart from a real count of zero.
    EXPECT_EQ(post->getInt("likes", -1), 0);
    ASSERT_TRUE(vqMomentsRequests::AddComment(4, post->getInt("uid", 0), "Which book?", action()));
    ASSERT_TRUE(nextAction());

    ASSERT_TRUE(vqMomentsRequests::RequestPost(4, posts()));
    vqJson* again = nextPosts();
    ASSERT_NE(again, nullptr);
    // A fresh cache holds nothing from the local change above, so the counts below come from the
    // platform's reply.
    vqMomentsPostCache detail;
    ASSERT_EQ(detail.AppendReply(again, 4), 1);
    EXPECT_EQ(detail.Items()[0]->getInt("likes", -1), 0);
    // One comment comes from this test, as the query below confirms, and the other was already
    // under the post.
    EXPECT_EQ(detail.Items()[0]->getInt("comments", 0), 2);
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM moments_comments WHERE post_id = 4 AND from_user_id = 2001", {}), "1");
}

}  // namespace
