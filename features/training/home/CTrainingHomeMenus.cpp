// The training home's menus: the channel menu and the leave-a-message pop-up.

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/training/area/CLCSelectArea.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/vqTrainingSession.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CPopListView.h"

#include <vector>

using namespace cocos2d;

namespace {

// Each menu here collects a choice and hands it on: a channel becomes the parameter of a sub-list,
// an area is saved and the home reloaded, a phone number is posted to the server. A channel
// travels from ShowChannelMenu through OnChannelPicked and OpenChannel to ChannelParam, with
// m_channelValues linking the rows shown to their values. The message pop-up and the area selector
// are kept in members while they are in use, because their handlers read the input from there.
// Once such a member is cleared, a late event finds it null and changes nothing.
constexpr ccColor3B kMenuHighlight = {3, 157, 149};
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kCaption = {128, 128, 128};
// In cocos2d touch dispatch a lower number is served earlier, hence the negative value.
constexpr int kSelectorTouchPriority = -203;
constexpr float kToastSeconds = 4;
// Phone numbers longer than this are no phone number.
constexpr int kMaxPhoneChars = 32;

struct ChannelItem {
    const char* label;
    int value;
};

}  // namespace

// Copies base and overrides only the channel's own fields, so a type or keyword in base still
// narrows the result. kChannelSold for user 42, for example, gives sellerId 42, tag 0x3F and
// sortMode 7.
CTrainingListParam CTrainingHome::ChannelParam(const CTrainingListParam& base, int value, int user) {
    CTrainingListParam param = base;
    param.filterable = true;
    switch (value) {
        case kChannelCreated:
            param.createId = user;
            // This mask sets the six lowest bits of tag, where the channels further down use one
            // named tag constant.
            param.tag = 0x3F;
            break;
        case kChannelOwned:
            param.ownerId = user;
            param.tag = 0x3F;
            break;
        case kChannelSold:
            param.sellerId = user;
            param.tag = 0x3F;
            break;
        case kChannelWaiting:
            param.tag = CTrainingInfo::kTagWaiting;
            // BuildList adds the carousel only if withTop is set, so no promoted institutions
            // appear above waiting, failed or deleted entries.
            param.withTop = false;
            break;
        case kChannelAuditFailed:
            param.tag = CTrainingInfo::kTagAuditFailed;
            param.withTop = false;
            break;
        case kChannelDeleted:
            param.tag = CTrainingInfo::kTagDeleted;
            param.withTop = false;
            break;
        case kChannelPublic:
            param.tag = CTrainingInfo::kTagPublic;
            // Returning here skips the common end of the function, so the public channel keeps
            // base's sort order instead of sorting by update time.
            return param;
        case kChannelAudited:
            param.auditId = user;
            param.tag = CTrainingInfo::kTagPublic;
            break;
        default:
            return param;
    }
    param.sortMode = kSortUpdateTime;
    return param;
}

// Offers five entries to holders of the power, then one for each role bit that is set. A missing
// session counts as no roles, and with no entries no menu appears. A creator and seller without
// the power gets kChannelCreated at index 0 and kChannelSold at index 1.
void CTrainingHome::ShowChannelMenu() {
    const vqTrainingSession* session = vqTrainingSession::Current();
    const int roles = session ? session->roles : 0;
    std::vector<ChannelItem> items;
    if (HasPowerSomewhere() ||
        GetSessionDataServices().HasAppPower(kAppId, CTrainingListParam::SavedArea(), -1))
        items.insert(items.end(), {{"@tr_ch_unaudit", kChannelWaiting},
                                   {"@tr_ch_auditfail", kChannelAuditFailed},
                                   {"@tr_ch_deleted", kChannelDeleted},
                                   {"@tr_ch_allpublic", kChannelPublic},
                                   {"@tr_ch_iaudit", kChannelAudited}});
    if (roles & vqTrainingSession::kRoleCreator)
        items.push_back({"@tr_ch_icreate", kChannelCreated});
    if (roles & vqTrainingSession::kRoleOwner)
        items.push_back({"@tr_ch_owner", kChannelOwned});
    if (roles & vqTrainingSession::kRoleSeller)
        items.push_back({"@tr_ch_seller", kChannelSold});
    CLabelSelect* menu = items.empty() ? nullptr : CLabelSelect::create();
    if (!menu)
        return;
    // The menu reports a pick by index, so the values must be stored in the same order as the
    // labels, and those of an earlier menu must go first.
    m_channelValues.clear();
    for (const ChannelItem& item : items) {
        menu->AddLabel(GetRscString(item.label), item.value);
        m_channelValues.push_back(item.value);
    }
    menu->SetHandlerRetained(this, event_selector(CTrainingHome::OnChannelPicked), menu);
    CCNode* anchor = nullptr;
    CCArray* children = GetNewTitleBar() ? GetNewTitleBar()->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count() && !anchor; ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        // The user data holds the command number itself in the pointer, so it is compared and must
        // not be dereferenced.
        if (child->getUserData() == reinterpret_cast<void*>(static_cast<intptr_t>(kMore)))
            anchor = child;
    }
    // Without a matching button the menu hangs from the title bar.
    menu->Show(anchor ? anchor : GetNewTitleBar(), kMenuHighlight, 255);
}

// Turns the selected index back into a channel value. Other events and an index outside the list
// open nothing.
bool CTrainingHome::OnChannelPicked(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen || !p1)
        return true;
    auto* menu = static_cast<CLabelSelect*>(p1);
    const int index = menu->GetSelectedIndex();
    if (index < 0 || index >= static_cast<int>(m_channelValues.size()))
        return true;
    OpenChannel(m_channelValues[static_cast<size_t>(index)]);
    return true;
}

// With nobody logged in, the user id is 0. This home's own parameter stays unchanged, since
// ChannelParam works on a copy.
void CTrainingHome::OpenChannel(int value) {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    OpenSubList(ChannelParam(m_param ? *m_param : CTrainingListParam(), value, user ? user->m_nUserID : 0));
}

void CTrainingHome::ShowLeaveMsgPopup() {
    // Closing an earlier pop-up first keeps m_leaveMsgPopup and m_phoneInput pointing at the same
    // one.
    CloseLeaveMsgPopup();
    CPopListView* popup = CPopListView::create();
    if (!popup || !popup->InitList(0, 90))
        return;
    m_leaveMsgPopup.reset(popup);
    popup->AddButton("@labeltxt_common_submit", kSubmit);
    popup->AddButton("@btntxt_cancel", kCancel);
    CLCEdit* input = CLCEdit::create();
    input->editable = true;
    input->fontSize = input->baseFontSize = m_textSize;
    input->textColor = kText;
    input->maxLines = 1;
    input->SetMaxLength(kMaxPhoneChars);
    input->SetCaption("@tr_leavemsg", false, m_textSize, kText);
    input->InitWithContent(nullptr, popup->listWidth);
    input->Build();
    popup->AddItem(input);
    m_phoneInput = input;
    popup->event.SetHandler(this, event_selector(CTrainingHome::OnLeaveMsgPopup), nullptr);
    popup->Show();
    input->Focus();
}

// May be called with no pop-up open. m_phoneInput is a plain pointer into the pop-up, so it has to
// be cleared together with it.
void CTrainingHome::CloseLeaveMsgPopup() {
    if (m_leaveMsgPopup)
        m_leaveMsgPopup->Close();
    m_leaveMsgPopup.reset(nullptr);
    m_phoneInput = nullptr;
}

// Any button but cancel counts as submit. A rejected number leaves the pop-up open for another
// try; an accepted one is posted, and the pop-up then stays until OnLeaveMsgReply closes it.
bool CTrainingHome::OnLeaveMsgPopup(int id, void* button, void*, void*) {
    if (id != CPopNode::kButtonEvent || !m_leaveMsgPopup)
        return false;
    if (reinterpret_cast<intptr_t>(button) == kCancel) {
        CloseLeaveMsgPopup();
        return true;
    }
    // Null text becomes an empty string, because a std::string must not be built from a null
    // pointer.
    const std::string phone = m_phoneInput && m_phoneInput->GetText() ? m_phoneInput->GetText() : "";
    if (!IsMobilePhoneNumber(phone.c_str())) {
        GetDialogServices().ShowMsgBox(GetMsgString("@tr_s_invalidphone"), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return true;
    }
    vqJson body;
    body.setStdString("msg", phone);
    CVQHttpClient* client = vqApp::GetApiClient();
    // The waiting box appears only when the request has started, since the reply is what hides it
    // again.
    if (client && client->RequestJsonBody("/around/leave_msg", this,
                                          httpresponse_selector(CTrainingHome::OnLeaveMsgReply), nullptr, true,
                                          &body))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    else
        CloseLeaveMsgPopup();
    return true;
}

// The pop-up closes whatever the result; the toast appears only on success.
void CTrainingHome::OnLeaveMsgReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true))
        GetDialogServices().ShowAutoClearToast(GetMsgString("@tr_leavemsg_ok"), 0, kToastSeconds, ccWHITE,
                                               ccBLACK);
    CloseLeaveMsgPopup();
}

void CTrainingHome::ShowAreaPopup() {
    CLCSelectArea* selector = CLCSelectArea::create();
    CEasyBottomPopLayer* sheet = CEasyBottomPopLayer::create();
    if (!selector || !sheet)
        return;
    selector->SetLayoutWidth(m_listView->getContentSize().width);
    // If the selector does not accept the saved area, it starts with no province, city or county.
    if (!selector->SetAreaId(CTrainingListParam::SavedArea(), m_textSize))
        selector->SetArea(0, 0, 0, m_textSize);
    selector->SetCaption("@tr_e_area", false, m_textSize, kCaption);
    selector->Build();
    selector->EnsureTouchPriority(kSelectorTouchPriority);
    // OnAreaPopupResult reads the chosen area from this member.
    m_areaSelector.reset(selector);
    sheet->AddNode(selector, 0, false);
    sheet->SetHandlerRetained(this, event_selector(CTrainingHome::OnAreaPopupResult), sheet);
    sheet->Show(CEasyBottomPopLayer::kOkFlag | CEasyBottomPopLayer::kCancelFlag);
}

bool CTrainingHome::OnAreaPopupResult(int id, void* p1, void*, void*) {
    const int button = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // Only OK with a selector still held goes on. Another button returns true and any other event
    // false, both leaving the saved area alone.
    if (id != CEasyBottomPopLayer::kButtonChosen || button != CEasyBottomPopLayer::kOk || !m_areaSelector)
        return id == CEasyBottomPopLayer::kButtonChosen;
    const CLCSelectArea* selector = m_areaSelector.get();
    // The narrowest level chosen wins: province 3 and city 12 without a county give 12.
    const int area = selector->countyId ? selector->countyId : selector->cityId ? selector->cityId : selector->provinceId;
    m_areaSelector.reset(nullptr);
    // Zero means that nothing was picked, so the saved area stays and no reload happens.
    if (area == 0)
        return true;
    // The area must be saved before Reload for the new load to use it.
    CTrainingListParam::SaveArea(area);
    Reload();
    return true;
}
