#pragma once

#include <string>
#include <vector>

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// The tab ids of the detail screen.
enum vqLiveDetailTab {
    kTabIntroduction = 0,
    kTabTeacher = 1,
    kTabCourseware = 2,
    kTabComments = 3,
    kTabMeetingIntroduction = 4,
    kTabMeetingCourseware = 5,
    kTabDirectory = 6,
};
// Asked for by an entry before the tab bar exists: the kind's default tab, or the comments.
inline constexpr int kTabRequestDefault = -100;
inline constexpr int kTabRequestComments = -99;

// The tab ids a lesson of that kind shows, in bar order.
std::vector<int> LiveDetailTabs(int liveType);
// The tab a request (or an id the bar has) selects for that kind.
int InitialLiveDetailTab(int liveType, int requested);

// What the status row of a published lesson shows: its text key followed by a time text, the state label's
// text key (empty: hidden), the enter button, whether the state label sets the replay start and whether
// the row checks the lesson again later.
struct vqLiveStatusRowLook {
    std::string textKey;
    std::string time;
    std::string stateKey;
    bool enterButton = false;
    bool setsReplayStart = false;
    bool recheck = false;
};
vqLiveStatusRowLook DescribeLiveStatusRow(const vqLiveItemInfo& lesson, bool supervising, bool playerShown);
// The same row of a preview: the time span after its title.
vqLiveStatusRowLook DescribePreviewTimeRow(const vqLiveItemInfo& lesson);

// What the bottom bar offers: nothing, a buy button, a bought mark, or the series price panel with the
// whole price and the price of one sub-lesson.
struct vqLiveBuyBarLook {
    enum Kind { kNone, kBuy, kBought, kSeriesPrice };
    Kind kind = kNone;
    std::string textKey;
    int total = 0;
    int each = 0;
};
vqLiveBuyBarLook DescribeLiveBuyBar(const vqLiveItemInfo& lesson, bool supervising);

// The receiver range of a lesson's "scope" text: the names of its users, classes, groups and areas joined
// with ","; a name not known yet shows as "#" and its fetch is started.
std::string BuildLiveRangeText(const std::string& scope);

// Whether the lesson's courseware may be downloaded by this user.
bool MayDownloadLiveCourseware(const vqLiveItemInfo& lesson, bool supervising);
// The room rule of the enter button: empty when the room opens, kLiveRoomNothing for a series with no part
// left, else the message key that says why not.
inline constexpr const char* kLiveRoomNothing = "-";
std::string LiveRoomRefusal(const vqLiveItemInfo& lesson, bool supervising);

}  // namespace vqLiveVideoV2
