#pragma once

#include <cstdint>
#include <memory>
#include <string>

class vqJson;

// A notice of the notification list: "type" (1 like, 2 comment), "sns_id", "user_id" (the sender),
// "timestamp" (seconds, not shifted), "content" (a comment's text) and the post's preview: "image" (its
// picture list), else "sharelink" and "sharekey" (a link's picture and key), else "text".
namespace vqMomentsNotice {

constexpr int kLike = 1;
constexpr int kComment = 2;

// The notice item of a "/rest/sns/msg.ashx" entry; null when its kind, post, sender or time is not one
// (logged "Invalid data") or its post content does not parse.
std::unique_ptr<vqJson> FromEntry(vqJson* entry);

// The first picture of a picture list with its size; false when the list has no second comma or a size
// is not positive.
struct Preview {
    std::string path;
    int width = 0;
    int height = 0;
};
bool FirstPicture(const std::string& list, Preview* out);

// A notice's time as the list shows it against now (both epoch seconds): today, yesterday, this year's
// date, or the date with its year; in the local zone.
std::string FormatMomentTime(int64_t time, int64_t now);

}  // namespace vqMomentsNotice
