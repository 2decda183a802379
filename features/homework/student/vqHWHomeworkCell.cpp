/*
 * Writes a homework record into a cloned row: its texts, colours and the place of the state
 * labels. Fill finds the widgets before it changes one, so a row that fails is left untouched;
 * Refresh later redoes just the submit and read labels. The caller decides whether the homework is
 * open, and that choice picks both the form of the deadline line and the colours.
 */
#include "features/homework/student/vqHWHomeworkCell.h"

#include "features/homework/record/vqHomework.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include "base/vqClock.h"

#include <algorithm>

using cocos2d::ccColor3B;

namespace {

constexpr ccColor3B kGrey = {166, 166, 166};
constexpr ccColor3B kBlue = {33, 166, 255};
// Deadline and current time are both taken in seconds.
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

std::string DayWord(const vqDateObject& date) {
    vqDateObject today;
    today.setNow();
    // Null means the date has no day word as seen from today; the plain date is written instead.
    const char* word = date.dayWordFrom(today);
    return word ? Rsc(word) : date.format("yyyy/MM/dd");
}

void ShowSubmitState(CLCText* label, vqHomework* homework, bool open) {
    const bool submitted = homework->hasState(vqHomework::kSubmitted);
    label->SetText((Rsc(submitted ? "@hw_txt_done" : "@hw_txt_not") + Rsc("@hw_txt_commit")).c_str());
    // Blue marks open homework still to be handed in; submitted or expired homework is grey.
    label->SetTextColor(submitted || !open ? kGrey : kBlue);
}

void ShowReadState(CLCText* label, vqHomework* homework, bool open) {
    const bool read = homework->hasState(vqHomework::kRead);
    // Unread open homework keeps the colour the label already has, so no second colour is set
    // here.
    if (read || !open)
        label->SetTextColor(kGrey);
    label->SetText((Rsc(read ? "@hw_txt_done" : "@hw_txt_not") + Rsc("@hw_txt_read")).c_str());
}

}  // namespace

std::string vqHWHomeworkCell::DeadlineText(vqHomework* homework, bool open, int64_t now) {
    // A missing deadline counts as 0, so open homework without one shows 0 hours and 0 minutes.
    const int64_t deadline = homework->expireDate ? homework->expireDate->getTime() : 0;
    if (open) {
        const int64_t left = std::max<int64_t>(0, deadline - now);
        const int hours = static_cast<int>(left / kHour);
        int minutes = static_cast<int>(left % kHour / kMinute);
        // The last minute shows as 1, not 0: 45 seconds left give 0 hours 1 minute, while 3725
        // seconds give 1 hour 2 minutes.
        if (hours == 0 && minutes == 0 && left >= 1)
            minutes = 1;
        std::string text;
        FormatRscString(&text, "@hw_txt_countdown", hours, minutes);
        return text;
    }
    vqDateObject date;
    date.setTime(deadline);
    // The day word goes in as it is: the date pattern would take its letters for fields.
    return DayWord(date) + " " + date.format(" hh:mm") + Rsc("@hw_txt_deadline1");
}

bool vqHWHomeworkCell::Fill(CLCBase* cell, vqHomework* homework, bool open, bool redFlower) {
    auto* name = Find<CLCText>(cell, "Label_94");
    CLCBase* ownerFrame = Find<CLCBase>(cell, "Image_65");
    CLCBase* ownerMark = Find<CLCBase>(cell, "Image_65_0");
    auto* ownerLogo = Find<CLCImage>(cell, "Image_65_0_1");
    auto* owner = Find<CLCText>(cell, "Label_96_0_0");
    auto* deadline = Find<CLCText>(cell, "Label_96_0");
    auto* submit = Find<CLCText>(cell, "Label_84");
    auto* read = Find<CLCText>(cell, "Label_82");
    CLCBase* flower = Find<CLCBase>(cell, "Image_101");
    if (!name || !ownerFrame || !ownerMark || !ownerLogo || !owner || !deadline || !submit || !read ||
        !flower)
        return false;
    name->SetText(homework->name.c_str());
    ownerFrame->setVisible(false);
    ownerMark->setVisible(false);
    ownerLogo->SetUserLogo(homework->ownerUser, false);
    owner->SetNickName(homework->ownerUser, false, "%s");
    deadline->SetText(DeadlineText(homework, open, vq_now()).c_str());
    if (homework->isOnlineSubmit()) {
        ShowSubmitState(submit, homework, open);
    } else {
        submit->setVisible(false);
        // With the submit label hidden, the read label takes its place, unless that label stands
        // at the left edge, where read stays put.
        if (submit->getPositionX() > 0.1f)
            read->setPositionX(submit->getPositionX());
    }
    ShowReadState(read, homework, open);
    flower->setVisible(redFlower);
    return true;
}

void vqHWHomeworkCell::Refresh(CLCBase* cell, vqHomework* homework, bool open) {
    // For homework not submitted online, Fill has hidden this label, so it is left alone.
    if (auto* submit = Find<CLCText>(cell, "Label_84"); submit && homework->isOnlineSubmit())
        ShowSubmitState(submit, homework, open);
    if (auto* read = Find<CLCText>(cell, "Label_82"))
        ShowReadState(read, homework, open);
}
