/*
 * Fills a received homework from JSON and turns it into list rows. ParseSummary has to run before
 * ParseDetail, because the class_id it reads decides which class row of the detail is kept. The
 * times double as states: a nonzero read, submit or approve time means done, and tag_behf tells
 * which of the last two matter. AddToList puts the text methods together and colours the progress
 * row by whether a step is open.
 */
#include "features/homework_v1/records/CRHWInfo.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqHomeworkRights.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/HWListRows.h"
#include "ui/widgets/controls/CLCText.h"
#include "runtime/vqTextTables.h"

#include <algorithm>

CRHWInfo* CRHWInfo::create() {
    auto* record = new CRHWInfo();
    record->autorelease();
    return record;
}

bool CRHWInfo::ParseSummary(vqJson* hw) {
    hw_id = hw->getString("hw_id", "");
    hw_name = hw->getString("hw_name", "");
    owner = hw->getInt("publisher", 0);
    course = hw->getInt("course", 0);
    class_id = hw->getInt("class_id", 0);
    // A received homework belongs to one class, so the selection that views read from the common
    // record is fixed here.
    selectedClass = class_id;
    hw_type = hw->getInt("hw_type", 0);
    tag_behf = hw->getInt("tag_behf", 0);
    in_time = HWReadTime(hw, "in_time");
    start_time = HWReadTime(hw, "start_time");
    expire_time = HWReadTime(hw, "expire_time");
    duration_limit = hw->getInt("duration_limit", 0);
    time_read = HWReadTime(hw, "time_read");
    time_submit = HWReadTime(hw, "time_submit");
    time_approve = HWReadTime(hw, "time_approve");
    time_check = HWReadTime(hw, "time_check");
    duration = hw->getInt("duration", 0);
    // A negative rate is raised to 0, so -1 is stored as 0 and 85 stays 85.
    correct_rate = std::max(0, hw->getInt("correct_rate", 0));
    stu_id = hw->getInt("stu_id", 0);
    read_user_id = hw->getInt("read_user_id", 0);
    submit_user_id = hw->getInt("submit_user_id", 0);
    approve_user_id = hw->getInt("approve_user_id", 0);
    check_score = hw->getInt("check_score", 0);
    check_remark = hw->getString("check_remark", "");
    tag_comment = hw->getInt("tag_comment", 0);
    cnt_comment = hw->getInt("cnt_comment", 0);
    cnt_stu = hw->getInt("cnt_stu", 0);
    cnt_stu_read = hw->getInt("cnt_stu_read", 0);
    cnt_stu_submit = hw->getInt("cnt_stu_submit", 0);
    cnt_stu_approve = hw->getInt("cnt_stu_approve", 0);
    cnt_stu_check = hw->getInt("cnt_stu_check", 0);
    return true;
}

// class_id is passed twice: first as the filter for the class rows, then as the class under which
// item statistics are filed.
bool CRHWInfo::ParseDetail(vqJson* reply, bool withSchool) {
    // Only the pupil's own class counts; a detail of other classes alone cannot be shown.
    return ParseDetailOf(reply, withSchool, class_id, false, class_id);
}

// Reading is part of the text for each homework, handing in needs bit 8 and confirming bit 1. With
// tag_behf 9, a read time, no submit time and an approve time the text says read, not handed in,
// confirmed, and missing becomes true. missing may be null.
std::string CRHWInfo::GetProgressText(bool* missing) const {
    bool anyMissing = false;
    std::string text;
    auto add = [&](bool done, const char* doneKey, const char* openKey) {
        if (!text.empty())
            text += ", ";
        text += GetRscString(done ? doneKey : openKey, "");
        anyMissing = anyMissing || !done;
    };
    add(time_read != 0, "@hw_stu_read", "@hw_stu_unread");
    if (tag_behf & 8)
        add(time_submit != 0, "@hw_stu_submit", "@hw_stu_unsubmit");
    if (tag_behf & 1)
        add(time_approve != 0, "@hw_stu_confirm", "@hw_stu_unconfirm");
    if (missing != nullptr)
        *missing = anyMissing;
    return text;
}

namespace {

constexpr cocos2d::ccColor3B kTitleColour = {33, 33, 33};
constexpr cocos2d::ccColor3B kGrey = {128, 128, 128};
constexpr cocos2d::ccColor3B kMissingColour = {255, 0, 0};
constexpr cocos2d::ccColor3B kMissingGround = {215, 245, 215};

// Dates are written with "-", never with the date words of another language.
std::string FormatTime(int64_t time, int parts) {
    // Filled with zeros, so the text is a valid empty string even if nothing gets written to it.
    char text[kVqDateTextSize] = {};
    vq_format_date(text, time, parts);
    return text;
}

}  // namespace

std::string CRHWInfo::GetDetailsText() const {
    std::string text;
    // Class 12 and owner 34 come out as "#(G12), #(U34)". The temporary string of FormatTime lives
    // until the call is over, so its c_str pointer holds that long.
    FormatRscString(&text, "%s: #(G%d), #(U%d), %s", GetRscString("@btntxt_common_release", ""), class_id,
                    owner, FormatTime(in_time, 0x436).c_str());
    return text;
}

std::string CRHWInfo::GetReceiverText() const {
    std::string text;
    FormatRscString(&text, "%s: #(G%d), #(U%d)", GetRscString("@btntxt_common_receiver", ""), class_id, stu_id);
    return text;
}

bool CRHWInfo::AddToList(CListView* list) {
    listView = list;
    // The number comes from the pupil alone, so a child's homework rows share it: stu_id 5 gives
    // 40.
    HWListRows rows(list, this, stu_id * 8);
    // A homework without a name is titled with its in_time.
    rows.AddText(hw_name.empty() ? FormatTime(in_time, 0x406) : hw_name, true, 1, kTitleColour);
    rows.AddText(GetDetailsText(), false, 0, kGrey);
    if (vqApp::GetRelMode201Count() > 1)
        rows.AddText(GetReceiverText(), false, 0, kGrey);
    bool missing = false;
    // The urgent word goes in front of the states and does not count as an open step, so by itself
    // it leaves the row grey.
    std::string progress = (tag_behf & 0x40) ? std::string(GetRscString("@hw_edit_autosms_urgent", "")) + "," : "";
    progress += GetProgressText(&missing);
    CLCText* line = rows.AddText(progress, false, 0, missing ? kMissingColour : kGrey);
    line->SetCaption("@hw_stu_status", false, rows.FontSize(false), kGrey);
    // Only an open step gets the coloured ground; the row is built again after the colour is set
    // so that it takes effect.
    if (missing) {
        line->layerColor = kMissingGround;
        line->Build();
    }
    rows.AddSpacer();
    return true;
}
