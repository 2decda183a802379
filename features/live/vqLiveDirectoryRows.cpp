/*
 * Builds list rows by cloning a template and filling its children, which are looked up by name.
 * For a series the caller adds the header and then the rows, and one price check on the series
 * picks the template for all of them. Each button carries its entry's index as user data, so the
 * handler can find the entry in the same record again. Nothing is kept between calls except a mark
 * on the header's frame that says it has already been resized.
 */
#include "features/live/vqLiveDirectoryRows.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <ctime>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Counted in characters, not bytes.
constexpr int kNameChars = 40;

// A missing parent or child is passed over, so a template may leave the widget out.
void Show(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* widget = parent ? parent->FindByName(name) : nullptr)
        widget->setVisible(shown);
}

// Fills the caller's own struct; false when the time cannot be converted.
bool LocalTime(int64_t time, std::tm* out) {
    const std::time_t t = static_cast<std::time_t>(time);
    return localtime_r(&t, out) != nullptr;
}

// A lesson that begins and ends on one day shows its start and its end. If it runs into another
// day, or its end cannot be converted, only the start is shown; an unusable start gives an empty
// text.
std::string SubTimeText(const SubLiveInfo& sub) {
    std::tm begin{};
    std::tm end{};
    std::string text;
    if (!LocalTime(sub.beginT, &begin))
        return text;
    // The year is compared as well because the day of the year repeats each year.
    const bool oneDay =
        LocalTime(sub.endT, &end) && begin.tm_year == end.tm_year && begin.tm_yday == end.tm_yday;
    if (oneDay)
        FormatRscString(&text, "@livevideo_time_format2", begin.tm_year + 1900, begin.tm_mon + 1,
                        begin.tm_mday, begin.tm_hour, begin.tm_min, end.tm_hour, end.tm_min);
    else
        FormatRscString(&text, "@livevideo_time_format", begin.tm_year + 1900, begin.tm_mon + 1,
                        begin.tm_mday, begin.tm_hour, begin.tm_min);
    return text;
}

// The live or replay price label: no price set hides it, a priced part shows its price, else free.
void ShowPrice(CLCBase* row, const char* name, int32_t each, int32_t subPrice, const char* noneKey,
               const char* formatKey, const char* freeKey) {
    auto* label = FindChildAs<CLCText>(row, name);
    if (!label)
        return;
    std::string text;
    // The series' per-lesson price decides first: at -1 the label is hidden even if the sub-lesson
    // holds a price of 300. At 500, a sub-lesson price of 0 gives the free text. Rows are fresh
    // clones, so a label hidden here need not be shown again.
    if (each < 0) {
        label->SetText(GetRscString(noneKey, ""));
        label->setVisible(false);
        return;
    }
    if (subPrice > 0) {
        std::string price;
        FormatLivePrice(&price, subPrice);
        FormatRscString(&text, formatKey, price.c_str());
    } else {
        text = GetRscString(freeKey, "");
    }
    label->SetText(text.c_str());
}

void ShowStateLabel(CLCBase* row, const vqLiveItemInfo& item, const SubLiveInfo& sub) {
    auto* label = FindChildAs<CLCText>(row, "Label_82");
    if (!label)
        return;
    // Times are compared with the last known server time, not this computer's clock.
    const int64_t now = LiveLastServerTime();
    if (sub.isEnded()) {
        // An ended lesson is settled before the times are looked at. "Doing" needs the series to
        // be in state 2 and the time to lie between begin and end, both included; in the remaining
        // cases the label is hidden.
        label->SetText(GetRscString("@labeltxt_research_finished", ""));
    } else if (item.liveState == 2 && sub.beginT <= now && now <= sub.endT) {
        label->SetText(GetRscString("@labeltxt_research_doing", ""));
    } else {
        label->SetText(GetRscString("@labeltxt_research_notstarted", ""));
        label->setVisible(false);
    }
}

// Returns null when the template cannot be cloned, and AddSubLiveRows then leaves that row out.
CLCBase* MakeSubRow(CLCBase* rowTemplate, const vqLiveItemInfo& item, const SubLiveInfo& sub, int index,
                    CCObject* target, SEL_EventHandler callback) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    SetChildText(row, "Label_15", CutLiveText(sub.name, kNameChars));
    SetChildText(row, "Label_18", SubTimeText(sub));
    ShowPrice(row, "Label_14", item.livePriceOne, sub.livePrice, "@livevideo_liveprice_none",
              "@livevideo_liveprice_format", "@livevideo_liveprice_free");
    if (item.isReview) {
        ShowPrice(row, "Label_16", item.reviewPriceOne, sub.reviewPrice, "@livevideo_reviewprice_none",
                  "@livevideo_reviewprice_format", "@livevideo_reviewprice_free");
    } else {
        // Without replays the "off" text takes the place of the amount in the price format.
        std::string text;
        FormatRscString(&text, "@livevideo_reviewprice_format", GetRscString("@livevideo_review_off", ""));
        SetChildText(row, "Label_16", text);
    }
    // A purchase of the replay alone counts once the lesson has ended; before that only a purchase
    // of the lesson shows the mark. The host does not see it.
    const bool bought = sub.isBuy || (sub.isEnded() && sub.isBuyReview);
    Show(row, "Label_17", !item.isHost() && bought);
    ShowStateLabel(row, item, sub);
    auto* play = FindChildAs<CLCButton>(row, "Button_13");
    if (play) {
        // The button needs a finished lesson, a series that offers replays, an address and a
        // handler. A caller that passes no callback therefore gets rows without play buttons.
        const bool playable = sub.liveState == 3 && item.isReview && !sub.reviewUrl.empty() && callback;
        play->setVisible(playable);
        if (playable)
            play->event.SetHandler(target, callback, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
    return row;
}

}  // namespace

// The text is repaired first so that counting and cutting work on the same bytes, and it is cut
// between characters. The dots come on top of the limit: 41 characters with a limit of 40 become
// 40 and "..".
std::string CutLiveText(const std::string& text, int maxChars) {
    const std::string clean = vq_utf8_sanitize(text);
    if (vq_utf8_char_count(clean.c_str()) <= maxChars)
        return clean;
    return clean.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(clean.c_str(), maxChars))) + "..";
}

void AddSubLiveHeader(CLCListView* list, CLCBase* header, const vqLiveItemInfo& item) {
    if (!list || !header)
        return;
    auto* label = FindChildAs<CLCText>(header, "Label_14");
    if (label) {
        // The width has to be taken before the new text is set, since the frame grows by the
        // difference.
        const float before = label->getContentSize().width;
        std::string text;
        FormatRscString(&text, "@livevideo_course_dir_total", static_cast<int>(item.subLive.size()));
        label->SetText(text.c_str());
        CLCBase* frame = header->FindByName("Panel_93");
        // A reused header keeps the frame it was given the first time.
        if (frame && !frame->getUserData()) {
            // If the count makes the label 20 wider, the frame becomes 20 wider and moves 10 to
            // the left.
            const float grow = label->getContentSize().width - before;
            CCSize size = frame->getContentSize();
            frame->SetSize(CCSize(size.width + grow, size.height - 4));
            frame->setPosition(frame->getPositionX() - grow / 2, frame->getPositionY() + 2);
            // The pointer serves only as a non-null mark for the check above. Without it a reused
            // header would shrink by 4 in height each time it is added.
            frame->setUserData(frame);
        }
    }
    list->AddItem(header, -1);
}

void AddSubLiveRows(CLCListView* list, CLCBase* templateWithPrices, CLCBase* templatePlain,
                    const vqLiveItemInfo& item, CCObject* target, SEL_EventHandler callback) {
    if (!list)
        return;
    // A price of 0 counts as set, a negative one does not. The replay price matters only when the
    // series offers replays.
    const bool prices = (item.isReview && item.reviewPriceOne >= 0) || item.livePriceOne >= 0;
    CLCBase* rowTemplate = prices ? templateWithPrices : templatePlain;
    // The index is the position in subLive, not in the list, so it stays right even if a row could
    // not be made.
    for (size_t i = 0; i < item.subLive.size(); ++i)
        if (CLCBase* row =
                MakeSubRow(rowTemplate, item, item.subLive[i], static_cast<int>(i), target, callback))
            list->AddItem(row, -1);
}

CLCBase* MakeCoursewareRow(CLCBase* rowTemplate, const LiveAttachment& file, int index, bool last,
                           bool downloadable, CCObject* target, SEL_EventHandler callback) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    // The template holds both panels and one of them goes: the last row loses Panel_31, the others
    // lose Panel_32.
    if (CLCBase* drop = row->FindByName(last ? "Panel_31" : "Panel_32"))
        drop->removeFromParent();
    if (auto* icon = FindChildAs<CLCImage>(row, "Image__kejian")) {
        std::string path;
        GetDocIconPath(&path, file.name.c_str(), false);
        // Without an icon path the picture of the template stays.
        if (!path.empty())
            icon->SetImageFile(path.c_str());
    }
    SetChildText(row, "_kejianname", CutLiveText(file.name, kNameChars));
    if (auto* download = FindChildAs<CLCButton>(row, "Button_45")) {
        download->setVisible(downloadable);
        download->SetText(GetRscString("@living_attachment_downloadbtn", ""));
        // The handler is connected only where downloads are allowed; elsewhere the button is
        // hidden.
        if (downloadable)
            download->event.SetHandler(target, callback,
                                       reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
    return row;
}

}  // namespace vqLiveVideoV2
