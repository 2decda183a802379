/*
 * Fills a sent homework from JSON, narrows its class rows to a chosen class and writes its list
 * rows. The delayed flag that ParseSummary sets also steers ParseDetail, which then accepts a
 * detail without class rows, so the summary comes first. The counts feed both the details text and
 * the percentages of the chart, and both use the order read, handed in, confirmed. shownClassStats
 * is a selection from the type 1 rows, so SelectClass has to run again after a new detail.
 */
#include "features/homework_v1/records/CSHWInfo.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "base/vqDateTime.h"
#include "base/vqText.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/HWListRows.h"
#include "features/homework_v1/records/HWRateChart.h"
#include "ui/widgets/controls/CLCText.h"
#include "runtime/vqTextTables.h"

CSHWInfo::CSHWInfo() {
    // The array retains the rows it holds, so a shown row stays alive even after the detail's own
    // list is emptied.
    shownClassStats = cocos2d::CCArray::create();
    shownClassStats->retain();
}

CSHWInfo::~CSHWInfo() {
    CC_SAFE_RELEASE(shownClassStats);
}

CSHWInfo* CSHWInfo::create() {
    auto* record = new CSHWInfo();
    record->autorelease();
    return record;
}

// The result tells whether the entry is usable, but the fields are filled either way. A delayed
// homework needs a "to" array, even an empty one; any other needs a nonzero cnt_stu.
bool CSHWInfo::ParseSummary(vqJson* hw, bool delayedList) {
    delayed = delayedList;
    hw_id = hw->getString("hw_id", "");
    hw_name = hw->getString("hw_name", "");
    owner = hw->getInt("owner_user", 0);
    // An entry without an owner is taken as the logged-in user's own; with no login the owner
    // stays 0.
    if (owner == 0) {
        CUserLoginInfo* login = vqApp::GetLoginUserInfo();
        owner = login ? login->m_nUserID : 0;
    }
    auth_user = hw->getInt("auth_user", 0);
    course = hw->getInt("course", 0);
    hw_type = hw->getInt("hw_type", 0);
    recv_range = hw->getInt("recv_range", 0);
    // Cleared first, so that a repeated parse without "to" keeps no receivers from the time
    // before.
    to.clear();
    const bool hasTo = hw->getArray("to") != nullptr;
    hw->getIntVector("to", &to);
    in_time = HWReadTime(hw, "in_time");
    start_time = HWReadTime(hw, "start_time");
    expire_time = HWReadTime(hw, "expire_time");
    duration_limit = hw->getInt("duration_limit", 0);
    status = hw->getInt("status", 0);
    check_status = hw->getInt("check_status", 0);
    tag_behf = hw->getInt("tag_behf", 0);
    check_score_max = hw->getInt("check_score_max", 0);
    province = hw->getInt("province", 0);
    city = hw->getInt("city", 0);
    county = hw->getInt("county", 0);
    school_id = hw->getInt("school_id", 0);
    cnt_class = hw->getInt("cnt_class", 0);
    cnt_stu = hw->getInt("cnt_stu", 0);
    cnt_stu_read = hw->getInt("cnt_stu_read", 0);
    cnt_stu_submit = hw->getInt("cnt_stu_submit", 0);
    cnt_stu_approve = hw->getInt("cnt_stu_approve", 0);
    cnt_stu_check = hw->getInt("cnt_stu_check", 0);
    cnt_copy = hw->getInt("cnt_copy", 0);
    tag_comment = hw->getInt("tag_comment", 0);
    cnt_comment = hw->getInt("cnt_comment", 0);
    if (delayed) {
        // For a delayed homework the number of receivers replaces the cnt_class read above: three
        // ids in "to" give 3.
        cnt_class = static_cast<int>(to.size());
        return hasTo;
    }
    return cnt_stu != 0;
}

bool CSHWInfo::ParseDetail(vqJson* reply, bool withSchool) {
    // No class is singled out, so rows of each class are kept and item statistics are filed under
    // class 0.
    return ParseDetailOf(reply, withSchool, std::nullopt, delayed, 0);
}

// A classId of 0 selects every class, but rows without a class are left out. From rows 0, 5 and 7,
// selecting 0 shows 5 and 7, selecting 7 shows 7, and selecting 9 shows none.
void CSHWInfo::SelectClass(int classId) {
    selectedClass = classId;
    shownClassStats->removeAllObjects();
    for (cocos2d::CCObject* object : *classStats[0]) {
        auto* row = static_cast<CHWClassStatInfo*>(object);
        if (row->class_id != 0 && (classId == 0 || row->class_id == classId))
            shownClassStats->addObject(row);
    }
}

namespace {

constexpr cocos2d::ccColor3B kTitleColour = {33, 33, 33};
constexpr cocos2d::ccColor3B kGrey = {128, 128, 128};
constexpr cocos2d::ccColor3B kReadBar = {255, 64, 64};
constexpr cocos2d::ccColor3B kHandInBar = {64, 255, 64};
constexpr cocos2d::ccColor3B kConfirmBar = {64, 64, 255};

std::string FormatTime(int64_t time, int parts) {
    char text[kVqDateTextSize] = {};
    vq_format_date(text, time, parts);
    return text;
}

// Whole percent of part in whole; 0 for a homework that reached nobody.
int Percent(int part, int whole) {
    // Widened before the multiplication, as 30000000 * 100 no longer fits a 32-bit int. The
    // division cuts off: 2 of 3 gives 66.
    return whole > 0 ? static_cast<int>(static_cast<int64_t>(part) * 100 / whole) : 0;
}

}  // namespace

// Holds one to three values, and the second has no fixed meaning: it is the confirm rate when bit
// 8 is not set. Callers need tag_behf to tell them apart.
std::vector<int> CSHWInfo::GetRates() const {
    std::vector<int> rates{Percent(cnt_stu_read, cnt_stu)};
    if (tag_behf & 8)
        rates.push_back(Percent(cnt_stu_submit, cnt_stu));
    if (tag_behf & 1)
        rates.push_back(Percent(cnt_stu_approve, cnt_stu));
    return rates;
}

// For owner 34, "Unit 3" becomes "Unit 3(time)" for the owner and "Unit 3(#(U34),time)" for
// others. Without a name the brackets go too. With no login the homework counts as someone else's.
std::string CSHWInfo::GetTitleText() const {
    CUserLoginInfo* login = vqApp::GetLoginUserInfo();
    const bool mine = login != nullptr && login->m_nUserID == owner;
    std::string title = hw_name;
    if (!hw_name.empty())
        title += "(";
    if (!mine)
        title += "#(U" + std::to_string(owner) + "),";
    title += FormatTime(in_time, 0x436);
    if (!hw_name.empty())
        title += ")";
    return title;
}

std::string CSHWInfo::GetDetailsText() const {
    std::string text;
    std::string part;
    FormatRscString(&text, "@hw_info", cnt_class, cnt_stu);
    text += FormatRscString(&part, "@hw_info_readrate", cnt_stu_read);
    // part is overwritten by each call, so its text is appended before the next one runs.
    if (tag_behf & 8)
        text += ", " + std::string(FormatRscString(&part, "@hw_info_submitrate", cnt_stu_submit));
    if (tag_behf & 1)
        text += ", " + std::string(FormatRscString(&part, "@hw_info_approverate", cnt_stu_approve));
    return text;
}

bool CSHWInfo::AddToList(CListView* list) {
    listView = list;
    // Integer division and multiplication round the hash down to a multiple of 100: 12345 becomes
    // 12300. The same hw_id gives the same number again.
    HWListRows rows(list, this, static_cast<int>(vq_string_hash(hw_id.c_str(), 0) / 100 * 100));
    rows.AddText(GetTitleText(), true, 1, kTitleColour);
    // No pupils means that there are no rates to draw; the row then gives the number of classes
    // and the start time.
    if (cnt_stu != 0) {
        CLCText* details = rows.AddText(GetDetailsText(), false, 0, kGrey);
        const std::vector<int> rates = GetRates();
        std::vector<HWRateChart::Bar> bars;
        const bool handIn = (tag_behf & 8) != 0;
        // With tag_behf 9 index 1 is the hand-in bar and index 2 the confirm bar; with tag_behf 1
        // there are two rates and index 1 is already the confirm bar.
        for (size_t i = 0; i < rates.size(); ++i) {
            // Read in red, handed in in green, confirmed in blue.
            const bool confirmed = i == 2 || (i == 1 && !handIn);
            bars.push_back({rates[i], i == 0 ? kReadBar : (confirmed ? kConfirmBar : kHandInBar)});
        }
        // Without a chart the details row simply stays as plain text.
        if (cocos2d::CCSprite* chart = HWRateChart::Create(rows.FontSize(false), bars)) {
            details->SetBackgroundSprite(chart, false, false);
            details->Build();
        }
    } else {
        std::string delayedText;
        FormatRscString(&delayedText, "@hw_infodelay", cnt_class, FormatTime(start_time, 0x436).c_str());
        rows.AddText(delayedText, false, 0, kGrey);
    }
    rows.AddSpacer();
    return true;
}
