// The moments service's replies read as posts and comments: any reply gives posts that each hold one content
// object of a kind their type allows, comment counts that match the comments kept, and picture lists that
// stay within their bound; a comment's text after its names always starts at a ":". Notices are of a kind
// the list shows with a post and a sender; a shared item's picture is a name, never a path.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/moments/cells/vqMomentsCommentText.h"
#include "features/moments/records/vqMomentsPictureList.h"
#include "features/moments/records/vqMomentsNotice.h"
#include "features/moments/records/vqMomentsPost.h"
#include "features/moments/records/vqMomentsShareItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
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
    std::vector<vqJsonNode*>* entries = reply.getArray("data");
    for (size_t i = 0; entries && i < entries->size(); ++i) {
        vqJson* entry = (*entries)[i]->kind == vqJsonNode::kObject ? (*entries)[i]->value.object : nullptr;
        if (std::unique_ptr<vqJson> notice = vqMomentsNotice::FromEntry(entry)) {
            const int kind = notice->getInt("type", 0);
            check(kind == vqMomentsNotice::kLike || kind == vqMomentsNotice::kComment);
            check(notice->getInt("sns_id", 0) > 0 && notice->getInt("user_id", 0) > 0);
            vqMomentsNotice::Preview preview;
            if (vqMomentsNotice::FirstPicture(notice->getString("image", ""), &preview))
                check(preview.width > 0 && preview.height > 0);
        }
    }
    if (std::optional<vqMomentsShareItem> shared = vqMomentsShareItem::Read(&reply)) {
        check(shared->resource.find('/') == std::string::npos && shared->resource.find('\\') == std::string::npos);
        check(shared->url.size() <= vqMomentsShareItem::kMostUrlBytes);
        shared->PostTitle(shared->IsMomentsTitle("vqshell://moment", "x"));
    }
    vqJson post;
    const int comments = vqMomentsPost::ApplyCommentPage(&post, &reply, 1);
    std::vector<vqJsonNode*>* kept = post.getArray("comment");
    check(comments == (kept ? static_cast<int>(kept->size()) : 0));
    check(post.getInt("cnt_comment", -1) == comments);
    return 0;
}
