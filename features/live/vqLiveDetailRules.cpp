/*
 * Turns a lesson record and the viewer's mode into what the detail screen shows: tab order, status
 * row, bottom bar, download right, room refusal and receiver text. Most functions are decision
 * ladders in which the first matching test wins, so the order of the tests is itself part of the
 * rules. The results are text keys, numbers and flags, never widgets; the detail scene looks the
 * keys up and applies them. Records are taken as const, but building a range text can start name
 * fetches.
 */
#include "features/live/vqLiveDetailRules.h"

#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "app/public/AreaName.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/vqNameServices.h"

namespace vqLiveVideoV2 {
namespace {

// States 2 and 4 both count as on air. The status row and the room refusal share this test, so the
// enter button and the answer to a tap on it agree.
bool IsOnAir(const vqLiveItemInfo& lesson) {
    return lesson.liveState == 2 || lesson.liveState == 4;
}

// A missing replay outranks everything, and a series is answered before the host test, so its host
// is not offered the replay start. setsStart is only ever raised here; the caller passes it in as
// false.
const char* EndedText(const vqLiveItemInfo& r, bool supervising, bool playerShown, bool* setsStart) {
    if (r.liveState == 5 || !r.isReview)
        return "@livevideo_ends_none";
    if (r.liveType == vqLiveItemInfo::kSeries)
        return "@livevideo_ends_bottom";
    if (r.isHost() || supervising) {
        *setsStart = true;
        return "@livevideo_ends_top";
    }
    // Either purchase, or a replay price of 0, opens the replay. With reviewPrice 500 and nothing
    // bought the viewer gets the not-bought text instead.
    if (r.isBuy || r.isBuyReview || r.reviewPrice == 0)
        return playerShown ? "@livevideo_ends_top" : "@livevideo_ends_building";
    return "@livevideo_ended_coursenotbuy";
}

// The times the waiting row names: a series' current part as its entry gives it, else the part not yet
// over, else the last part.
void WaitingTimes(const vqLiveItemInfo& r, int64_t* begin, int64_t* end) {
    *begin = r.beginT;
    *end = r.endT;
    if (r.liveType != vqLiveItemInfo::kSeries)
        return;
    // A current part whose two times are both 0 counts as not given. If the series has no parts at
    // all, sub ends up null and the record's own times stay.
    const SubLiveInfo* sub = &r.subCurrent;
    if (sub->beginT == 0 && sub->endT == 0)
        sub = r.findCurrentSub();
    if (!sub && !r.subLive.empty())
        sub = &r.subLive.back();
    if (sub) {
        *begin = sub->beginT;
        *end = sub->endT;
    }
}

vqLiveBuyBarLook Single(vqLiveBuyBarLook::Kind kind, const char* key) {
    vqLiveBuyBarLook look;
    look.kind = kind;
    look.textKey = key;
    return look;
}

// textKey stays empty, as this panel is written from the two numbers.
vqLiveBuyBarLook Prices(int total, int each) {
    vqLiveBuyBarLook look;
    look.kind = vqLiveBuyBarLook::kSeriesPrice;
    look.total = total;
    look.each = each;
    return look;
}

// Before the end only isBuy counts as bought; after it a replay purchase does too. An ended lesson
// with livePrice 0, reviewPrice 300 and nothing bought gets the replay buy button; with
// reviewPrice 0 it gets no bar.
vqLiveBuyBarLook TicketBar(const vqLiveItemInfo& r) {
    const char* bought = r.livePrice > 0 || r.reviewPrice > 0 ? "@living_buy_live" : "@living_buy_live_free";
    if (r.liveState != 3) {
        if (r.isBuy)
            return Single(vqLiveBuyBarLook::kBought, bought);
        return Single(vqLiveBuyBarLook::kBuy, r.livePrice >= 1 ? "@living_buy_ticket" : "@living_buy_free");
    }
    if (r.isBuy || r.isBuyReview)
        return Single(vqLiveBuyBarLook::kBought, bought);
    if (r.reviewPrice > 0)
        return Single(vqLiveBuyBarLook::kBuy, "@living_buy_review");
    return {};
}

// Uses the replay prices once the series has ended and the live prices before. A negative price
// per part means parts are not sold singly: livePrice 900 with livePriceOne 100 gives the
// two-price panel, with livePriceOne -1 a single buy button.
vqLiveBuyBarLook SeriesBar(const vqLiveItemInfo& r) {
    const bool bought = r.isBuy || r.isBuyReview || r.areAllSubsBought();
    if (r.liveState == 3) {
        if (bought)
            return Single(vqLiveBuyBarLook::kBought, "@living_buy_series_all");
        if (r.areSubsFree())
            return {};
        if (r.reviewPriceOne < 0)
            return Single(vqLiveBuyBarLook::kBuy, "@living_buy_series_review");
        return Prices(r.reviewPrice, r.reviewPriceOne);
    }
    const bool free = r.areSubsFree();
    if (bought)
        return Single(vqLiveBuyBarLook::kBought, free ? "@living_buy_live_free" : "@living_buy_series_all");
    if (free)
        return Single(vqLiveBuyBarLook::kBuy, "@living_buy_free");
    if (r.livePriceOne >= 0)
        return Prices(r.livePrice, r.livePriceOne);
    return Single(vqLiveBuyBarLook::kBuy, "@living_buy_series_live");
}

// A range names no more than this many receivers on its row.
constexpr int kMaxRangeNames = 200;
constexpr int kRangeUser = 1;
constexpr int kRangeClass = 2;
constexpr int kRangeGroup = 4;
constexpr int kRangeArea = 100;

std::string ReceiverName(int type, int id) {
    if (type == kRangeArea) {
        const std::string area = GetAreaName(id);
        return area.empty() ? "#" : area;
    }
    const bool group = type != kRangeUser;
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(id, group, false, &stale);
    // A stale name is still shown while its fetch runs; only an empty one becomes "#". The
    // returned text does not change when the fetch ends, so the caller has to build it again.
    if (stale || name.empty())
        GetNameServices().FetchIdInfo(id, group, nullptr, nullptr, nullptr);
    return name.empty() ? "#" : name;
}

}  // namespace

std::string BuildLiveRangeText(const std::string& scope) {
    vqJson json;
    if (scope.empty() || !json.parse(scope.c_str()))
        return "";
    std::vector<vqJsonNode*>* ranges = json.getArray("rec_range");
    std::string text;
    int named = 0;
    for (size_t i = 0; ranges && i < ranges->size() && named < kMaxRangeNames; ++i) {
        vqJson* range = (*ranges)[i] ? (*ranges)[i]->getObject() : nullptr;
        const int type = range ? range->getInt("rec_type", 0) : 0;
        // A null range has type 0 and is skipped here, which also protects the use of range below.
        if (type != kRangeUser && type != kRangeClass && type != kRangeGroup && type != kRangeArea)
            continue;
        std::vector<int> ids;
        range->getIntVector("rec_list", &ids);
        // The limit runs across all ranges: 150 names from the first leave room for 50 from the
        // second.
        for (size_t k = 0; k < ids.size() && named < kMaxRangeNames; ++k, ++named)
            text += ReceiverName(type, ids[k]) + ",";
    }
    // Each name was followed by a comma, so "A,#," becomes "A,#".
    if (!text.empty())
        text.pop_back();
    return text;
}

std::vector<int> LiveDetailTabs(int liveType) {
    if (liveType == vqLiveItemInfo::kMeeting)
        return {kTabMeetingIntroduction, kTabMeetingCourseware};
    std::vector<int> tabs = {kTabIntroduction, kTabTeacher, kTabCourseware, kTabComments};
    if (liveType == vqLiveItemInfo::kSeries)
        tabs.insert(tabs.begin(), kTabDirectory);
    return tabs;
}

// An id the kind has no tab for falls back to its first tab: 2 stays 2 for a series but becomes 4
// for a meeting, and so does a request for comments there.
int InitialLiveDetailTab(int liveType, int requested) {
    const bool meeting = liveType == vqLiveItemInfo::kMeeting;
    if (requested == kTabRequestComments && !meeting)
        return kTabComments;
    for (int tab : LiveDetailTabs(liveType))
        if (tab == requested)
            return tab;
    if (meeting)
        return kTabMeetingIntroduction;
    return liveType == vqLiveItemInfo::kSeries ? kTabDirectory : kTabIntroduction;
}

vqLiveStatusRowLook DescribeLiveStatusRow(const vqLiveItemInfo& r, bool supervising, bool playerShown) {
    vqLiveStatusRowLook look;
    if (r.isEnded()) {
        look.textKey = EndedText(r, supervising, playerShown, &look.setsReplayStart);
        look.stateKey =
            look.setsReplayStart ? "@labeltxt_research_finished_settime" : "@labeltxt_research_finished";
        return look;
    }
    if (IsOnAir(r) || r.canEnterRoom()) {
        look.textKey = "@livevideo_livingnow";
        look.enterButton = true;
        return look;
    }
    int64_t begin = 0;
    int64_t end = 0;
    WaitingTimes(r, &begin, &end);
    look.textKey = "@livevideo_show_time";
    FormatLiveTime(&look.time, begin, end);
    // Only a waiting lesson asks for another check, since its entry window can open while the row
    // is on screen.
    look.recheck = true;
    return look;
}

vqLiveStatusRowLook DescribePreviewTimeRow(const vqLiveItemInfo& r) {
    vqLiveStatusRowLook look;
    look.textKey = "@livevideo_show_time";
    if (r.liveType == vqLiveItemInfo::kSeries)
        FormatLiveTimeSpan(&look.time, r.beginT, r.endT);
    else
        FormatLiveTime(&look.time, r.beginT, r.endT);
    return look;
}

// An empty look has kind kNone, which hides the bar. Meetings, hosts and supervisors have nothing
// to buy, nor does anyone once a lesson has ended without a replay.
vqLiveBuyBarLook DescribeLiveBuyBar(const vqLiveItemInfo& r, bool supervising) {
    if (r.liveType == vqLiveItemInfo::kMeeting || r.isHost() || supervising || r.liveState == 5 ||
        (r.liveState == 3 && !r.isReview))
        return {};
    return r.liveType == vqLiveItemInfo::kSeries ? SeriesBar(r) : TicketBar(r);
}

bool MayDownloadLiveCourseware(const vqLiveItemInfo& r, bool supervising) {
    return r.liveType == vqLiveItemInfo::kMeeting || r.livePrice == 0 || r.isBuy || supervising || r.isHost();
}

// Time is judged before payment, so a viewer is not told to buy a lesson whose room is closed
// anyway. A series is paid for either as a whole or by its current part.
std::string LiveRoomRefusal(const vqLiveItemInfo& r, bool supervising) {
    if (r.isEnded())
        return "@msg_livevideo_timeend";
    if (!IsOnAir(r) && !r.canEnterRoom())
        return "@msg_livevideo_timenotstart";
    if (r.liveType == vqLiveItemInfo::kSeries) {
        const SubLiveInfo* sub = r.findCurrentSub();
        if (!sub)
            return kLiveRoomNothing;
        return r.isBuy || sub->isPaidFor() ? "" : "@msg_livevideo_purchase_first";
    }
    return r.livePrice == 0 || r.isBuy || supervising ? "" : "@msg_livevideo_purchase_first";
}

}  // namespace vqLiveVideoV2
