#pragma once

#include "features/classmoments/vqFeedPictureList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class vqJson;
class vqJsonNode;

// The class feed's items and the texts its requests and cells read and write.
namespace vqClassFeed {

// Kinds of content of the feed.
enum Kind : int {
    kSignIns = 0,
    kPhotos = 1,
    kVideos = 2,
    kHonours = 3,
    kArtShow = 4,
    kCampaigns = 5,
    kBlogs = 6,
    kClassHonours = 7,
    kCheckIns = 8,
    kGrowth = 100,
};

constexpr int kPageSize = 5;
// Pictures read from one text at most; a post holds far fewer.
constexpr size_t kMaxPictures = 200;

// The feed item of a post of a "get_content_list_by_categorys" reply; null for a post without author, or
// without pictures and video.
std::unique_ptr<vqJson> MakePostItem(vqJson* post);

// "path,width,height|...": stops, keeping the pictures before it, at an entry without its two commas,
// with a width or height that is not a number above 0, or after kMaxPictures. A text of 4 GiB or more reads
// as none.
vqFeedPictureList ParsePictures(std::string_view text);

// The category codes of a space request: kind 100 the growth label's code, kind 1 by the ticked photo
// options (null: never built), any other kind itself.
std::vector<int> CategoryCodes(int kind, int growthLabel, const std::vector<int>* tickedOptions);

// "  yyyy-mm-dd" of a time in the local zone.
std::string FormatRequestDate(int64_t time);

// "%d" below 100, "99+" from 100, "" for 0 or less (the label is hidden).
std::string FormatCount(int count);

// The template and cell kind of a check-in record: "stype" 10 an activity, else the type of its
// "basicinfo" content (the second entry when the first is "edit"); a null template makes no cell.
struct vqCheckInLook {
    const char* panel = nullptr;
    int cellKind = 0;
};
vqCheckInLook CheckInLookOf(vqJson* record);

// The id a reply gives a post, a record or a comment; 0 when it has none.
int64_t IdOf(vqJson* object, const char* key);
int64_t IdOf(const vqJsonNode* node);

}  // namespace vqClassFeed
