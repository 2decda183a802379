/*
 * Fills a list with today's arrivals in a class, fetched once and shown a page at a time. request
 * stores the target list, resets the page count and asks the server; onReply parses the rows into
 * m_rows and calls showNextPage, which later calls continue from m_nPages without another request.
 * An empty result goes to showNoSignIns instead. The list pointer doubles as the sign that the tab
 * is active: leaveList clears it, and the reply and paging code do nothing without it.
 */
#include "features/classmoments/signin/vqClassMomentsSignIns.h"

#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/ShowUserAvatar.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kNameColour{101, 119, 158};
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

// Uses the device's time zone. struct tm counts years from 1900 and months from 0, hence the two
// additions. The text takes 19 characters plus the terminator, well within the buffer.
std::string LocalText(int64_t seconds) {
    const time_t at = static_cast<time_t>(seconds);
    struct tm clock {};
    localtime_r(&at, &clock);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u",
                  static_cast<unsigned>(clock.tm_year + 1900), static_cast<unsigned>(clock.tm_mon + 1),
                  static_cast<unsigned>(clock.tm_mday), static_cast<unsigned>(clock.tm_hour),
                  static_cast<unsigned>(clock.tm_min), static_cast<unsigned>(clock.tm_sec));
    return text;
}

struct tm Today() {
    const time_t now = std::time(nullptr);
    struct tm clock {};
    localtime_r(&now, &clock);
    return clock;
}

// Null for a missing parent, a missing child or a child of another type, so callers need a single
// check.
template <class T>
T* Part(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->FindByName(name)) : nullptr;
}

// The prefix is placed before the "%s" in the format given to the label, which is how the header
// puts a phrase ahead of the name.
void ShowName(CLCText* label, int userId, const std::string& prefix) {
    if (label == nullptr)
        return;
    label->SetTextColor(kNameColour);
    label->SetNickName(userId, false, (prefix + "%s").c_str());
}

}  // namespace

vqClassMomentsSignIns::vqClassMomentsSignIns(const std::map<std::string, CLCBase*>& templates,
                                             CLCBase* emptyPanel)
    : m_templates(templates), m_pEmptyPanel(emptyPanel) {}

vqClassMomentsSignIns::~vqClassMomentsSignIns() {
    // The service holds this object as the target of a pending reply, which must not arrive after
    // destruction.
    GetApiServerServices().CancelRequestsOf(this);
}

std::vector<vqClassSignRecord> vqClassMomentsSignIns::ParseRows(vqJson* data) {
    std::vector<vqClassSignRecord> rows;
    std::vector<vqJsonNode*>* list = data ? data->getArray("detailed_inf") : nullptr;
    if (list == nullptr)
        return rows;
    for (vqJsonNode* item : *list) {
        // More rows than were asked for are outside input: the first page's worth is kept.
        if (rows.size() == static_cast<size_t>(kRequestRows))
            break;
        vqJson* entry = item && item->kind == vqJsonNode::kObject ? item->getObject() : nullptr;
        if (entry == nullptr || entry->getInt("sign_type", 0) != kArrival)
            continue;
        rows.push_back({entry->getInt("stu_user_id", 0), entry->getInt("user_id", 0),
                        LocalText(vq_parse_json_date(entry->getString("sign_datetime", "")))});
    }
    return rows;
}

bool vqClassMomentsSignIns::request(int classId, bool member, CListView* list) {
    // The list and page count are set before the checks, so even a call that returns false has
    // switched to the new list and restarted paging.
    m_pList = list;
    m_bMember = member;
    m_nPages = 0;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (classId <= 0 || client == nullptr)
        return false;
    const struct tm today = Today();
    char day[16];
    std::snprintf(day, sizeof day, "%04u-%02u-%02u", static_cast<unsigned>(today.tm_year + 1900),
                  static_cast<unsigned>(today.tm_mon + 1), static_cast<unsigned>(today.tm_mday));
    // The same day stands at both ends of the range, and everything is asked for as page 1 with
    // 200 rows. Paging on the screen is done locally, ten rows at a time.
    const std::string path = std::string(kPath) + "?zid=" + std::to_string(classId) + "&signdt1=" + day +
                             "&signdt2=" + day + "&pidx=1&psize=" + std::to_string(kRequestRows);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    // m_bAsked records that the waiting box belongs to a request of this object; leaveList hides
    // the box only then, so it does not take down one shown for something else.
    m_bAsked =
        client->Request(path.c_str(), this, httpresponse_selector(vqClassMomentsSignIns::onReply), nullptr);
    if (m_bAsked)
        return true;
    GetDialogServices().HideWaitingBox();
    return false;
}

// Safe to repeat: the second call finds no list and returns. The rows already parsed stay in
// m_rows.
void vqClassMomentsSignIns::leaveList() {
    if (!m_pList)
        return;
    m_pList = nullptr;
    if (m_bAsked)
        GetDialogServices().HideWaitingBox();
    m_bAsked = false;
    GetApiServerServices().CancelRequestsOf(this);
}

void vqClassMomentsSignIns::onReply(int status, vqHttpResponse* response, void*) {
    m_bAsked = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply leaves the list as it was. The empty panel is only for a valid reply without
    // arrivals.
    if (data == nullptr || m_pList == nullptr)
        return;
    m_rows = ParseRows(data);
    showNextPage();
}

// Copies a template and makes the copy visible, whatever the state of the template. Null for an
// unknown name, which callers treat as a part to leave out.
CLCBase* vqClassMomentsSignIns::clone(const char* name) const {
    auto found = m_templates.find(name);
    CLCBase* copy = found == m_templates.end() ? nullptr : CLCBase::Clone(found->second);
    if (copy)
        copy->setVisible(true);
    return copy;
}

bool vqClassMomentsSignIns::showNextPage() {
    if (m_pList == nullptr)
        return false;
    if (m_rows.empty()) {
        showNoSignIns();
        return false;
    }
    // The first page replaces what the list held and brings the header; later pages only append.
    if (m_nPages == 0) {
        m_pList->RemoveAllCells();
        showHeader(true);
    }
    // With 23 rows the pages cover 0 to 9, 10 to 19 and 20 to 22. A further call starts at 30 with
    // end at 23, so the loop adds nothing and false is returned.
    const size_t first = static_cast<size_t>(m_nPages) * kPageRows;
    const size_t end = std::min(m_rows.size(), first + kPageRows);
    for (size_t i = first; i < end; ++i)
        if (CLCBase* row = makeRow(m_rows[i]))
            m_pList->AddNode(row);
    // Taking the smaller of first and end keeps the unsigned subtraction from wrapping when first
    // lies past the rows. Only a full page leaves "next" enabled, so exactly 20 rows allow one
    // more call, which adds nothing and switches it off.
    const bool full = end - std::min(first, end) == static_cast<size_t>(kPageRows);
    ++m_nPages;
    m_pList->EnableShowNext(full);
    m_pList->EnableShowPrev(true);
    m_pList->Relayout(0);
    // Later pages keep the scroll position, since the user is reading downwards.
    if (m_nPages == 1)
        m_pList->ScrollToBeginning(false);
    return end > first;
}

void vqClassMomentsSignIns::showHeader(bool withRows) {
    CLCBase* header = clone("Image_20");
    if (header == nullptr)
        return;
    const struct tm today = Today();
    std::string date;
    FormatRscString(&date, GetRscString("@classspace_sign_detail", "%d/%d"), today.tm_mon + 1, today.tm_mday);
    if (auto* label = Part<CLCText>(header, "Label_22"))
        label->SetText(date.c_str());
    auto* first = Part<CLCText>(header, "Label_23");
    // The last row of the reply is shown as the first arrival, which relies on the server listing
    // the newest first. m_rows must not be empty when withRows is true.
    if (withRows)
        ShowName(first, m_rows.back().studentId, GetRscString("@classspace_sign_first_new", ""));
    else if (first)
        first->SetText(
            GetRscString(m_bMember ? "@classspace_sign_no_mine" : "@classspace_sign_no_other", ""));
    if (auto* button = Part<CLCButton>(header, "Button_24")) {
        button->SetSelected(!m_bMember);
        button->event.SetHandler(this, event_selector(vqClassMomentsSignIns::OnButton), nullptr);
    }
    m_pList->AddNode(header);
    // The two parts below introduce the rows and are left out when there are none.
    if (!withRows)
        return;
    for (const char* name : {"Panel_5", "Image_25"})
        if (CLCBase* part = clone(name))
            m_pList->AddNode(part);
}

void vqClassMomentsSignIns::showNoSignIns() {
    m_pList->RemoveAllCells();
    showHeader(false);
    if (CLCBase* panel = m_pEmptyPanel ? CLCBase::Clone(m_pEmptyPanel) : nullptr) {
        // The empty panel serves several cases, so the parts for this one are shown and the others
        // hidden explicitly on the copy.
        const std::pair<const char*, bool> parts[] = {{"Label_qiaodao", true},
                                                      {"Image_10", true},
                                                      {"Label_shezi", false},
                                                      {"Label_qita", false},
                                                      {"Image_9", false}};
        for (const auto& [name, shown] : parts)
            if (CLCBase* part = panel->FindByName(name))
                part->setVisible(shown);
        panel->setVisible(true);
        m_pList->AddNode(panel);
    }
    // Counts as a page, so pagesShown tells an answered empty day from a list still waiting for
    // its reply.
    ++m_nPages;
    m_pList->EnableShowNext(false);
    m_pList->EnableShowPrev(true);
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

// Each part is optional: a template lacking one still gives a row with the rest. The pupil
// supplies the picture and main name, and the person who signed in goes into "Label_54", shortened
// with dots when too long.
CLCBase* vqClassMomentsSignIns::makeRow(const vqClassSignRecord& record) const {
    CLCBase* row = clone("Button_28");
    if (row == nullptr)
        return nullptr;
    ShowUserAvatar(Part<CLCImage>(row, "_userImage"), record.studentId);
    ShowName(Part<CLCText>(row, "_UserNickName"), record.studentId, "");
    if (auto* time = Part<CLCText>(row, "Label_35"))
        time->SetText(record.signTime.c_str());
    if (auto* signer = Part<CLCText>(row, "Label_54")) {
        signer->SetOverflowEllipsis(true, "..");
        ShowName(signer, record.userId, "");
    }
    return row;
}

bool vqClassMomentsSignIns::OnButton(int id, void*, void*, void*) {
    // The callback may be unset, and calling an empty std::function would throw.
    if (id == CLCButton::kEventClicked && onSignInTapped)
        onSignInTapped();
    return true;
}
