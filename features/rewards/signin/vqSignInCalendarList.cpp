/*
 * Shows a month grid with the signed days marked and a list of sign-in records below it, for a
 * chosen week or the whole month. Entering the screen or moving by a month redraws the title and
 * grid first, then runs the week or month path, which sends a request tagged with the shown month.
 * The reply sets the marks and fills the list. Week mode keeps its records, so choosing another
 * row filters them again without a request. Grid positions come from one scheme: the weekday of
 * the 1st gives the number of leading cells.
 */
#include "features/rewards/signin/vqSignInCalendarList.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kSignedMark = "ui/RedFlower/sign_signed.png";
constexpr int64_t kFiveWeeks = 35 * 86400;
enum ButtonId { kReturn = 1, kLeft, kRight };

int FirstWeekday(const vqSignDate& shown) {
    return vq_weekday_of(shown.year, shown.month, 1);
}

// Dates here count months from 1, but vq_days_in_month is passed a month counted from 0.
int DaysOf(int year, int month) {
    return vq_days_in_month(year, month - 1);
}

// Numbers months in one unbroken run, so stepping over a year end is plain addition: December 2023
// is 24287 and January 2024 is 24288.
int MonthIndex(const vqSignDate& date) {
    return date.year * 12 + date.month - 1;
}

// Inverse of MonthIndex, with the day held inside the month. Callers pass 31 to get the last day:
// index 24289 with day 31 gives 2024-02-29.
vqSignDate MonthDay(int monthIndex, int day) {
    vqSignDate date{monthIndex / 12, monthIndex % 12 + 1, 1};
    date.day = std::clamp(day, 1, DaysOf(date.year, date.month));
    return date;
}

std::string DateText(const vqSignDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Carries a small integer through the void* user data of a callback; it is never dereferenced,
// only compared or cast back.
void* Tag(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

// For March 2024 the 1st is a Friday, so w is 5: the 10th lands in cell 14, the 29th of February
// in cell 4 and the 1st of April in cell 36. The 7th of April would be cell 42, past the grid, and
// gives -1, as does a date more than one month away.
int vqSignInCalendarList::CellOfDate(const vqSignDate& date, const vqSignDate& shown) {
    const int w = FirstWeekday(shown);
    const int shownMonth = MonthIndex(shown);
    const int month = MonthIndex(date);
    int cell = -1;
    if (month == shownMonth)
        cell = w + date.day - 1;
    else if (month == shownMonth + 1)
        cell = w + DaysOf(shown.year, shown.month) + date.day - 1;
    else if (month == shownMonth - 1)
        cell = w - 1 - (DaysOf(date.year, date.month) - date.day);
    return cell >= 0 && cell < kCells ? cell : -1;
}

// For March 2024, row 0 starts in February and gives the 1st, and row 1 starts at cell 7 and gives
// the 3rd. For February 2024, w + n is 33, so row 5 starts at cell 35 in the next month and gives
// the 3rd of March.
vqSignDate vqSignInCalendarList::DateOfRow(int row, const vqSignDate& shown) {
    const int w = FirstWeekday(shown);
    const int n = DaysOf(shown.year, shown.month);
    const int cell = 7 * std::clamp(row, 0, kRows - 1);
    if (cell < w)
        return MonthDay(MonthIndex(shown), 1);
    if (cell >= w + n)
        return MonthDay(MonthIndex(shown) + 1, cell - w - n + 1);
    return MonthDay(MonthIndex(shown), cell - w + 1);
}

void vqSignInCalendarList::GridRange(const vqSignDate& shown, vqSignDate* first, vqSignDate* last) {
    int64_t start = 0, end = 0;
    // Noon lies well inside the day, so an hour's clock shift cannot move the time into a
    // neighbouring day. The five weeks added below cover the grid's remaining rows.
    vq_week_range(MonthDay(MonthIndex(shown), 1).Midnight() + 12 * 3600, &start, &end);
    *first = vqSignDate::FromTime(start);
    *last = vqSignDate::FromTime(end + kFiveWeeks);
}

CCScene* vqSignInCalendarList::scene(int pupilId, bool weekMode, const vqSignDate& date) {
    vqSignInCalendarList* screen = create();
    if (screen == nullptr)
        return nullptr;
    // create() has already run init and buildGrid with the default members, so Setup must come
    // before onEnter, the first place that draws and requests with the real pupil, mode and date.
    screen->Setup(pupilId, weekMode, date);
    return SceneHolding(screen);
}

vqSignInCalendarList::~vqSignInCalendarList() {
    // Pending requests hold this object as their callback target, so they are cancelled before it
    // goes away.
    GetApiServerServices().CancelRequestsOf(this);
    if (m_pRowTemplate)
        m_pRowTemplate->release();
}

void vqSignInCalendarList::Setup(int pupilId, bool weekMode, const vqSignDate& date) {
    m_nPupil = pupilId;
    m_bWeek = weekMode;
    // Today is read once here; the arrow limit and the red day number keep using it while the
    // screen lives.
    m_today = vqSignDate::FromTime(vq_now());
    m_selected = date;
    m_shown = date;
}

bool vqSignInCalendarList::init() {
    // buildGrid needs the panel that bindControls finds. A failure here makes create() return
    // null, which scene passes on.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindControls())
        return false;
    buildGrid();
    return true;
}

bool vqSignInCalendarList::bindControls() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ScrollView"));
    m_pGrid = CLCBase::AsControl(FindControl("Calendar"));
    m_pMonthBar = CLCBase::AsControl(FindControl("April"));
    // The layout's sample row leaves the list and becomes the template that MakeRecordRow clones
    // for each record.
    m_pRowTemplate = CLCBase::TakeOut(list ? list->FindByName("Panel_choose_0_0") : nullptr);
    if (!list || !list->listView || !m_pGrid || !m_pMonthBar || !m_pRowTemplate)
        return false;
    m_pList = list->listView;
    m_pRight = FindChildAs<CLCButton>(m_pMonthBar, "Right");
    const std::pair<CLCButton*, int> buttons[] = {{dynamic_cast<CLCButton*>(FindControl("Return")), kReturn},
                                                  {FindChildAs<CLCButton>(m_pMonthBar, "Left"), kLeft},
                                                  {m_pRight, kRight}};
    // A missing button is only skipped, while the list, grid, month bar and row template are
    // required above.
    for (const auto& [button, id] : buttons)
        if (button)
            button->event.SetHandler(this, event_selector(vqSignInCalendarList::OnButton), Tag(id));
    return true;
}

// Six rows of seven cells over the grid panel; in week mode each row is a touch target of its week.
void vqSignInCalendarList::buildGrid() {
    const CCSize size = m_pGrid->getContentSize();
    m_fCellWidth = size.width / 7;
    m_fRowHeight = size.height / kRows;
    for (int row = 0; row < kRows; ++row) {
        // Positions count upwards from the bottom, so row 0 gets the largest y and appears at the
        // top.
        const float y = size.height - (row + 1) * m_fRowHeight;
        CCLayerColor* highlight = CCLayerColor::create(ccc4(232, 65, 59, 50), size.width, m_fRowHeight);
        highlight->setPosition(CCPoint(0, y));
        highlight->setVisible(false);
        m_pGrid->addChild(highlight);
        m_highlights[static_cast<size_t>(row)] = highlight;
        if (m_bWeek) {
            CCNode* target = CCNode::create();
            target->setContentSize(CCSize(size.width, m_fRowHeight));
            target->setPosition(CCPoint(0, y));
            // The tag brings the row number back to OnCalendarTouched.
            target->setTag(row);
            m_pGrid->addChild(target);
            m_pGrid->AddTouchNode(target, this, touchnode_selector(vqSignInCalendarList::OnCalendarTouched), false);
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        // Adding 0.5 reaches the middle of a cell: cell 8 is column 1 of row 1, so its centre is
        // 1.5 cell widths from the left and 1.5 row heights from the top.
        const CCPoint centre((cell % 7 + 0.5f) * m_fCellWidth,
                             size.height - (cell / 7 + 0.5f) * m_fRowHeight);
        CCLabelTTF* number = CCLabelTTF::create("", "微软雅黑", m_fRowHeight * 0.4f);
        number->setColor(ccc3(51, 51, 51));
        number->setPosition(centre);
        // Drawing order 2 puts the number above the signed mark at 1, and both above the row
        // highlight at the default 0.
        m_pGrid->addChild(number, 2);
        m_numbers[static_cast<size_t>(cell)] = number;
        // If the image cannot be loaded the slot stays null, which is why other methods test a
        // mark before using it.
        if (CCSprite* mark = CCSprite::create(kSignedMark)) {
            // The mark is shrunk to 80 percent of the row height but never enlarged; the inner max
            // keeps an image of zero height from dividing by zero.
            mark->setScale(std::min(1.0f, m_fRowHeight * 0.8f / std::max(1.0f, mark->getContentSize().height)));
            mark->setPosition(centre);
            mark->setVisible(false);
            m_pGrid->addChild(mark, 1);
            m_marks[static_cast<size_t>(cell)] = mark;
        }
    }
}

void vqSignInCalendarList::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when the scene returns to the front; the flag keeps the chosen month and
    // list and avoids a second request.
    if (m_bEntered)
        return;
    m_bEntered = true;
    // The title must come before the mode: FillGrid hides every highlight, and ShowMonthMode then
    // shows those it needs.
    ShowMonthTitle();
    m_bWeek ? ShowWeekMode() : ShowMonthMode();
}

void vqSignInCalendarList::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// Allows a step forward only while the shown month is before today's, so the screen cannot be
// moved by arrow into a future month. OnMonthArrow checks it too, whatever the button's
// visibility.
bool vqSignInCalendarList::rightShown() const {
    return vqSignDate::CompareMonth(m_shown, m_today) < 0;
}

void vqSignInCalendarList::ShowMonthTitle() {
    if (m_pRight)
        m_pRight->setVisible(rightShown());
    SetChildText(m_pMonthBar, "Choose month",
                 vqSignRecords::MonthLabel(m_shown.year, m_shown.month, m_today.year, m_today.month));
    FillGrid();
}

void vqSignInCalendarList::FillGrid() {
    const int w = FirstWeekday(m_shown);
    const int n = DaysOf(m_shown.year, m_shown.month);
    // Length of the month before, from which the leading cells count up to its last day.
    const int p = DaysOf(MonthDay(MonthIndex(m_shown) - 1, 1).year, MonthDay(MonthIndex(m_shown) - 1, 1).month);
    const bool currentMonth = MonthIndex(m_shown) == MonthIndex(m_today);
    for (int cell = 0; cell < kCells; ++cell) {
        const bool before = cell < w;
        const bool after = cell >= w + n;
        // For March 2024, w is 5, n is 31 and p is 29: cell 0 shows 25, cell 5 shows 1, cell 35
        // shows 31 and cell 36 starts again at 1.
        const int number = before ? p - w + 1 + cell : after ? cell - w - n + 1 : cell - w + 1;
        CCLabelTTF* label = m_numbers[static_cast<size_t>(cell)];
        label->setString(std::to_string(number).c_str());
        label->setOpacity(before || after ? 120 : 255);
        const bool today = currentMonth && cell == w + m_today.day - 1;
        label->setColor(today ? ccc3(232, 65, 59) : ccc3(51, 51, 51));
        // Old marks belong to the month shown before; they stay hidden until a reply for this
        // month arrives.
        if (m_marks[static_cast<size_t>(cell)])
            m_marks[static_cast<size_t>(cell)]->setVisible(false);
    }
    for (CCLayerColor* highlight : m_highlights)
        highlight->setVisible(false);
}

bool vqSignInCalendarList::cellSigned(int cell) const {
    return cell >= 0 && cell < kCells && m_marks[static_cast<size_t>(cell)] &&
           m_marks[static_cast<size_t>(cell)]->isVisible();
}

// Returns -1 when no row is lit and -2 when several are, as month mode normally has.
int vqSignInCalendarList::highlightedRow() const {
    int shown = -1;
    for (int row = 0; row < kRows; ++row)
        if (m_highlights[static_cast<size_t>(row)]->isVisible())
            shown = shown == -1 ? row : -2;
    return shown;
}

void vqSignInCalendarList::MarkSignedDays(const std::vector<vqSignRecord>& records) {
    for (CCSprite* mark : m_marks)
        if (mark)
            mark->setVisible(false);
    for (const vqSignRecord& record : records) {
        const int cell = CellOfDate(vqSignDate::FromTime(record.day), m_shown);
        // Days of the neighbouring months are marked too when they fall on the grid; a date
        // outside it gives -1 and is skipped.
        if (cell >= 0 && m_marks[static_cast<size_t>(cell)])
            m_marks[static_cast<size_t>(cell)]->setVisible(true);
    }
}

void vqSignInCalendarList::OnMonthArrow(bool back) {
    if (!back && !rightShown())
        return;
    // The day is carried along and shortened where needed: from the 31st of March 2024 back gives
    // the 29th of February, and forward again gives the 29th of March.
    const vqSignDate moved = MonthDay(MonthIndex(m_shown) + (back ? -1 : 1), m_shown.day);
    m_shown = moved;
    ShowMonthTitle();
    m_bWeek ? ShowWeekMode() : ShowMonthMode();
}

// Pulls the selection into the shown month before asking for records. With the 20th of March
// selected, moving back to February 2024 selects the 29th.
void vqSignInCalendarList::ShowWeekMode() {
    const vqSignDate first = MonthDay(MonthIndex(m_shown), 1);
    const vqSignDate last = MonthDay(MonthIndex(m_shown), 31);
    if (vqSignDate::Compare(m_selected, first) < 0)
        m_selected = first;
    else if (vqSignDate::Compare(m_selected, last) > 0)
        m_selected = last;
    RequestWeeks();
}

// Identifies the month a request was made for; the reply handlers compare it with the month shown
// when the reply arrives.
void* vqSignInCalendarList::monthTag() const {
    return Tag(MonthIndex(m_shown));
}

void vqSignInCalendarList::RequestWeeks() {
    vqSignDate first, last;
    // All six grid weeks are fetched at once, so any row can be chosen from the stored records.
    GridRange(m_shown, &first, &last);
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=%u&signdt1=%s&signdt2=%s",
                  static_cast<unsigned>(m_nPupil), DateText(first).c_str(), DateText(last).c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The waiting box appears only if the request was accepted; without a client nothing is sent.
    if (client &&
        client->Request(url, this, httpresponse_selector(vqSignInCalendarList::OnWeekRecords), monthTag()))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// A reply marks only the month it was asked for.
void vqSignInCalendarList::OnWeekRecords(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // After a quick month change the earlier reply carries another tag and is dropped. A failed or
    // late reply leaves marks, records and list as they were.
    if (reply == nullptr || userData != monthTag())
        return;
    m_records = vqSignRecord::ListFromArray(reply, "data");
    MarkSignedDays(m_records);
    ShowSelectedWeek();
}

void vqSignInCalendarList::ShowSelectedWeek() {
    // The selection is in the shown month or is the first date of a tapped row, so it has a cell;
    // within a month the highest is 6 + 31 - 1 = 36.
    const int row = CellOfDate(m_selected, m_shown) / 7;
    for (int k = 0; k < kRows; ++k)
        m_highlights[static_cast<size_t>(k)]->setVisible(k == row);
    int64_t start = 0, end = 0;
    vq_week_range(m_selected.Midnight() + 12 * 3600, &start, &end);
    std::vector<vqSignRecord> week;
    for (const vqSignRecord& record : m_records)
        if (record.day >= start && record.day < end)
            week.push_back(record);
    showRecords(std::move(week));
}

void vqSignInCalendarList::showRecords(std::vector<vqSignRecord> records) {
    // The stable sort keeps records with equal times in their incoming order. The vector is taken
    // by value, so m_records is not reordered.
    std::stable_sort(records.begin(), records.end(),
                     [](const vqSignRecord& a, const vqSignRecord& b) { return a.time < b.time; });
    m_pList->RemoveAllCells();
    for (size_t i = 0; i < records.size(); ++i)
        if (CLCBase* row = MakeRecordRow(records[i], static_cast<int>(i)))
            m_pList->AddNode(row);
    // Layout and scrolling follow once all rows are in; a row that could not be cloned has been
    // left out.
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

CLCBase* vqSignInCalendarList::MakeRecordRow(const vqSignRecord& record, int index) const {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    row->setTag(index);
    // Without a positive signer id the name keeps the template's text.
    if (auto* name = FindChildAs<CLCText>(row, "name"); name && record.signer > 0)
        name->SetNickName(record.signer, false, "%s");
    SetChildText(row, "Time", vqSignRecords::RecordTimeText(record.time));
    if (CLCBase* fill = row->FindByName("Fill"))
        fill->setVisible(record.IsRetroactive());
    return row;
}

void vqSignInCalendarList::OnCalendarTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        SelectWeekRow(node->getTag());
}

void vqSignInCalendarList::SelectWeekRow(int row) {
    // The mode is checked here because buildGrid runs before Setup, while m_bWeek still has its
    // default true, so the touch targets exist in month mode as well.
    if (!m_bWeek || row < 0 || row >= kRows)
        return;
    const vqSignDate date = DateOfRow(row, m_shown);
    if (date == m_selected)
        return;
    // Only the selection moves; a last row that starts in the next month leaves m_shown unchanged.
    m_selected = date;
    ShowSelectedWeek();
}

// Lights only the cells that belong to the month. For March 2024, row 0 runs from cell 5 to 7, two
// cells wide and shifted by five, and row 5 covers only cell 35. For February 2024, row 5 would
// run from 35 to 33, so it stays hidden.
void vqSignInCalendarList::ShowMonthMode() {
    const int w = FirstWeekday(m_shown);
    const int n = DaysOf(m_shown.year, m_shown.month);
    for (int row = 0; row < kRows; ++row) {
        const int from = std::max(7 * row, w);
        const int to = std::min(7 * row + 7, w + n);
        CCLayerColor* highlight = m_highlights[static_cast<size_t>(row)];
        highlight->setVisible(to > from);
        if (to > from) {
            highlight->setContentSize(CCSize((to - from) * m_fCellWidth, m_fRowHeight));
            highlight->setPositionX((from - 7 * row) * m_fCellWidth);
        }
    }
    RequestMonth();
}

void vqSignInCalendarList::RequestMonth() {
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=%u&signdt1=%s&signdt2=%s",
                  static_cast<unsigned>(m_nPupil), DateText(MonthDay(MonthIndex(m_shown), 1)).c_str(),
                  DateText(MonthDay(MonthIndex(m_shown), 31)).c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client &&
        client->Request(url, this, httpresponse_selector(vqSignInCalendarList::OnMonthRecords), monthTag()))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqSignInCalendarList::OnMonthRecords(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr || userData != monthTag())
        return;
    // The records go straight to the list and are not kept in m_records, which serves the week
    // filter alone.
    std::vector<vqSignRecord> records = vqSignRecord::ListFromArray(reply, "data");
    MarkSignedDays(records);
    showRecords(std::move(records));
}

bool vqSignInCalendarList::OnButton(int id, void*, void*, void* userData) {
    // Here id is the kind of event, while userData holds the button's number set in bindControls.
    // Other events return false as not handled.
    if (id != CLCButton::kEventClicked)
        return false;
    const auto which = reinterpret_cast<intptr_t>(userData);
    if (which == kReturn)
        keyBackClicked();
    else
        OnMonthArrow(which == kLeft);
    return true;
}
