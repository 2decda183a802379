/*
 * Holds one question of the zone list with its counts, draws its rows and runs its menu. Attach
 * adds the rows to the list, and a click on the title row builds the menu from the current state
 * of the session's homework box. The choice is mapped back through m_menuValues to an entry value,
 * which changes the box, sends it, or starts a search for resources. That search is asynchronous:
 * m_finding is set while a request is under way and goes together with the waiting box, which is
 * closed by the reply or, if the item goes first, by the destructor.
 */
#include "features/homework_v1/wrongbook/CHWWrongZoneInfo.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqHomeworkOpenedAsApp.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/wrongbook/CHWWrongZoneDetail.h"
#include "features/homework_v1/wrongbook/vqHWHomeworkBox.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace cocos2d;

namespace {

const ccColor3B kGapColour = {211, 211, 211};
const ccColor3B kCaptionColour = {128, 128, 128};
const ccColor3B kText = {33, 33, 33};
const ccColor3B kMenuColour = {3, 157, 149};
const ccColor3B kMenuBackground = {15, 132, 126};
constexpr int kResourceApp = 1062;
constexpr unsigned kContentAndKey = CHWItemInfo::kShowContent | CHWItemInfo::kShowKey;

int Count(vqJson* json, const char* key) {
    return static_cast<int>(std::clamp<int64_t>(json->getInt64(key, 0), 0, INT_MAX));
}

std::string Label(const char* key, int value) {
    return GetRscString(key, "") + std::to_string(value);
}

}  // namespace

CHWWrongZoneInfo* CHWWrongZoneInfo::create() {
    auto* item = new CHWWrongZoneInfo();
    item->autorelease();
    return item;
}

CHWWrongZoneInfo::~CHWWrongZoneInfo() {
    // The request holds a plain pointer to this item, so it has to be cancelled before the item is
    // gone. The reply that would have closed the waiting box then no longer comes, hence the check
    // below.
    vqApp::CancelRequestsOf(this);
    if (m_finding)
        GetDialogServices().HideWaitingBox();
}

bool CHWWrongZoneInfo::ParseJson(vqJson* item) {
    // The base class parses first, and the content is checked after it; the counts are read only
    // for an item that will be listed.
    if (item == nullptr || !CHWItemInfo::ParseJson(item) || item_context.empty())
        return false;
    publishedCount = Count(item, "cnt_pub");
    submittedCount = Count(item, "cnt_sub");
    rightCount = Count(item, "cnt_right");
    wrongCount = Count(item, "cnt_wrong");
    return true;
}

std::string CHWWrongZoneInfo::CountsLine() const {
    std::string line = Label("@hw_wrong_data_public", publishedCount) + "," +
                       Label("@hw_wrong_data_submit", submittedCount) + "," + Label("@hw_wrong_data_right", rightCount);
    // The rate is taken over right plus wrong, not over submitted: 1 right and 2 wrong of 5
    // submitted gives 33.3%, not 20.0%. The sum is 64-bit because both counts may reach INT_MAX.
    const int64_t decided = static_cast<int64_t>(rightCount) + wrongCount;
    if (decided > 0) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "(%.1f%%)", static_cast<double>(rightCount) * 100 / decided);
        line += rate;
    }
    return line + "," + Label("@hw_wrong_data_wrong", wrongCount);
}

bool CHWWrongZoneInfo::Attach(CHWWrongZoneDetail* list, int rowId) {
    // Scale and font size are taken over from the list first, because the rows made below are
    // sized with them.
    designScale = list->designScale;
    fontSize = list->fontSize;
    const float width = list->getViewSize().width;
    CCArray* rows = CCArray::create();
    int order = 0;
    auto add = [&](CLCBase* control) {
        // One running order numbers the separator, the title and the content rows, so they keep
        // this sequence within the row id.
        control->SetLayoutOrder(rowId, order++, 0);
        rows->addObject(control);
    };
    add(CLCEmpty::CreateSeparator(40 * designScale, kGapColour));
    auto* title = CLCText::create();
    title->InitText("", fontSize, 0, kText, width);
    title->SetText(CountsLine().c_str());
    title->SetCaption(GetKindTitle(item_type, sub_type, true).c_str(), false, fontSize, kCaptionColour);
    title->SetBackgroundImage("images/etc.png", 0, false);
    title->event.SetHandler(this, event_selector(CHWWrongZoneInfo::OnMoreClicked), nullptr);
    add(title);
    int group = rowId;
    // The content rows continue the same numbering through the order pointer, and group starts at
    // this item's row id.
    AddContentRows(rows, &group, &order, kContentAndKey);
    for (unsigned i = 0; i < rows->count(); ++i) {
        auto* control = static_cast<CLCBase*>(rows->objectAtIndex(i));
        // Set again for every control, so that all rows share the item's id whatever group the
        // content rows were given; otherwise sorting could separate them from their title.
        control->layoutOrder = rowId;
        control->Build();
        list->AddNode(control, -1);
    }
    return true;
}

// Resources can be looked up only by item_md5, so the entry is left out without one. With no box
// or an empty one, adding is the only box entry. For an item already in a box of three the menu
// offers remove and clear, and also send with the number 3 when homework was opened as an app.
std::vector<std::pair<std::string, int>> CHWWrongZoneInfo::BoxMenuEntries() {
    std::vector<std::pair<std::string, int>> entries;
    if (!item_md5.empty())
        entries.emplace_back("@hw_wrong_openrsc", kFindResources);
    vqHWHomeworkBox* box = vqHWHomeworkBox::OfSession();
    if (box == nullptr || box->Count() == 0) {
        entries.emplace_back("@hw_box_add", kBoxAdd);
        return entries;
    }
    if (box->Contains(this))
        entries.emplace_back("@hw_box_del", kBoxRemove);
    else
        entries.emplace_back("@hw_box_add", kBoxAdd);
    entries.emplace_back("@hw_box_clear", kBoxClear);
    if (g_hwOpenedAsApp) {
        char send[256];
        std::snprintf(send, sizeof send, GetRscString("@hw_box_send", "%d"), static_cast<int>(box->Count()));
        entries.emplace_back(send, kBoxSend);
    }
    return entries;
}

bool CHWWrongZoneInfo::OnMoreClicked(int id, void*, void* p2, void*) {
    if (id != CLCBase::kEventNotify)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    // The values run parallel to the labels the menu accepted: a label that AddLabel refuses gets
    // no value, so the selected index still finds the right entry. Clearing first drops the values
    // of an earlier opening.
    m_menuValues.clear();
    for (const auto& [text, value] : BoxMenuEntries())
        if (menu->AddLabel(text.c_str(), value))
            m_menuValues.push_back(value);
    menu->labelColor = kMenuColour;
    menu->SetHandlerRetained(this, event_selector(CHWWrongZoneInfo::OnBoxMenuChosen), menu);
    menu->Show(static_cast<CCNode*>(p2), kMenuBackground, 255);
    return true;
}

bool CHWWrongZoneInfo::OnBoxMenuChosen(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen || p1 == nullptr)
        return true;
    const int index = static_cast<CLabelSelect*>(p1)->GetSelectedIndex();
    // The index is checked on both sides, so a menu closed without a valid selection does nothing.
    if (index >= 0 && index < static_cast<int>(m_menuValues.size()))
        ChooseBoxEntry(m_menuValues[static_cast<size_t>(index)]);
    return true;
}

void CHWWrongZoneInfo::ChooseBoxEntry(int value) {
    // Looked up again at the time of the choice rather than kept from when the menu was built.
    vqHWHomeworkBox* box = vqHWHomeworkBox::OfSession();
    switch (value) {
        case kFindResources:
            FindResources();
            break;
        case kBoxAdd:
            if (box)
                box->Add(this);
            break;
        case kBoxRemove:
            if (box)
                box->Remove(this);
            break;
        case kBoxClear:
            if (box)
                box->Clear();
            break;
        case kBoxSend:
            SendHomeworkBox();
            break;
        default:
            break;
    }
}

bool CHWWrongZoneInfo::FindResources() {
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    // One search at a time: a second call while a reply is pending returns false and sends
    // nothing.
    if (client == nullptr || m_finding)
        return false;
    const std::string path = "/rest/item/findhw.ashx?item=" + vq_url_encode_component(item_md5);
    if (!client->Request(path.c_str(), this, httpresponse_selector(CHWWrongZoneInfo::OnFindResourcesReply), nullptr))
        return false;
    // Set only after the request was accepted, so a refused one neither blocks the next try nor
    // leaves a waiting box open.
    m_finding = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void CHWWrongZoneInfo::OnFindResourcesReply(int status, vqHttpResponse* response, void*) {
    // Done before the reply is examined, so every early return below leaves the waiting box closed
    // and a new search possible.
    if (m_finding) {
        m_finding = false;
        GetDialogServices().HideWaitingBox();
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (data == nullptr || data->empty()) {
        ShowTouchClearMsg(GetRscString("@hw_wrong_norscid", ""), ccc3(255, 255, 255), ccc3(3, 157, 149), nullptr,
                          nullptr);
        return;
    }
    std::vector<int> ids;
    // The limit counts accepted ids, not elements: entries that are null or not integers are
    // skipped without using up any of the 1000.
    for (size_t i = 0; i < data->size() && ids.size() < kMaxResourceIds; ++i) {
        vqJsonNode* node = (*data)[i];
        if (node != nullptr && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64))
            ids.push_back(vqJson::IntOf(node, 0));
    }
    if (ids.empty())
        return;
    // The ids reach the new scene through a global parameter that points to the local vector. It
    // must be set before the scene is created and removed before this method returns, or it would
    // point to a destroyed vector.
    SetGlobalParam("RscIDList", &ids);
    vqAppEntry entry;
    entry.appId = kResourceApp;
    entry.entry = "CRscCenterScene::scene";
    CCScene* centre = vqAppEntryFactories::Create(entry);
    RemoveGlobalParam("RscIDList");
    // When no scene could be created, the current one simply stays.
    if (centre != nullptr)
        CCDirector::sharedDirector()->pushScene(centre);
}
