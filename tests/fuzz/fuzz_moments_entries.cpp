// The moments service's replies read as posts and comments: any reply gives posts that each hold one content
// object of a kind their type allows, comment counts that match the comments kept, and picture lists that
// stay within their bound; a comment's text after its names always starts at a ":".
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/moments/cells/vqMomentsCommentText.h"
#include "features/moments/records/vqMomentsPictureList.h"
#include "features/moments/records/vqMomentsPost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckPost(vqJson* item) {
    std::vector<vqJsonNode*>* objects = item->getArray("object");
    check(objects && objects->size() == 1 && (*objects)[0]->kind == vqJsonNode::kObject);
    const int kind = (*objects)[0]->value.object->getInt("type", 0);
    check(kind == vqMomentsPost::kText || kind == vqMomentsPost::kPictures || kind == vqMomentsPost::kLink);
    check(item->getInt("mid", 0) != 0 && item->getInt("uid", 0) != 0);
    ReadMomentsPictures((*objects)[0]->value.object->getString("images", ""));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(ReadMomentsPictures(text).size() <= kMostMomentsPictures);
    // The text after a comment's names starts at its ":" and is a tail of the content, or all of it.
    const std::string after = vqMomentsCommentText::AfterNames(text);
    check(!after.empty() && after[0] == ':');
    check(after.size() <= text.size() + 1);
    vqMomentsCommentText::Check(text);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    vqMomentsPostCache cache;
    const int added = cache.AppendReply(&reply);
    check(added >= 0 && static_cast<size_t>(added) == cache.Size());
    check(cache.Size() <= vqMomentsPost::kMostEntries);
    for (const vqMomentsPostCache::Item& item : cache.Items()) {
        CheckPost(item.get());
        vqMomentsPost::ApplyLikeTaken(item.get(), 7);
        vqMomentsPost::ApplyLikeTaken(item.get(), 7);
        check(item->getInt("likes", 0) >= 0);
    }
    vqJson post;
    const int comments = vqMomentsPost::ApplyCommentPage(&post, &reply, 1);
    std::vector<vqJsonNode*>* kept = post.getArray("comment");
    check(comments == (kept ? static_cast<int>(kept->size()) : 0));
    check(post.getInt("cnt_comment", -1) == comments);
    return 0;
}
