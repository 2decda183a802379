/*
 * Shows a three-item popup for a campaign and carries out the choice: edit and download go
 * straight to the campaign screens, while a delete passes through a confirm box, an HTTP request
 * and its reply. One reference-counted object carries the campaign through these steps, with the
 * menu, the box and the request each holding a reference of their own. A delete without the
 * question joins the same path at the request.
 */
#include "features/newcampaign/kit/vqCampaignMoreMenu.h"

#include "app/public/vqAppClients.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/kit/vqCampaignScreens.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSmallPopMenu.h"
#include "ui/scene/PopSceneOnClick.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr float kToastSeconds = 4;
constexpr int kToastDirection = 2;
constexpr float kMenuFontSize = 36;

void Toast(const char* text) {
    GetDialogServices().ShowAutoClearToast(text, kToastDirection, kToastSeconds, ccWHITE, ccBLACK);
}

}  // namespace

vqCampaignMoreMenu::vqCampaignMoreMenu(CampaignData* campaign, bool popOnDelete)
    : m_pCampaign(campaign), m_bPopOnDelete(popOnDelete) {
    // The campaign must not be null here; Open and Delete both turn null away before constructing.
    m_pCampaign->retain();
}

vqCampaignMoreMenu::~vqCampaignMoreMenu() {
    m_pCampaign->release();
}

bool vqCampaignMoreMenu::Open(CampaignData* campaign, CCNode* button, bool popOnDelete) {
    if (!campaign || !button)
        return false;
    const float width = vqCampaignMgr::getInstance()->metrics().popMenuSize.width;
    vqSTxtPopMenu* menu = vqSTxtPopMenu::create(width);
    if (!menu)
        return false;
    auto* owner = new vqCampaignMoreMenu(campaign, popOnDelete);
    // The menu holds it while it shows.
    menu->setUserObject(owner);
    // Gives up the reference from new, which leaves the menu as the sole holder. Before
    // setUserObject this would destroy the owner.
    owner->release();
    // The order must match Item, because OnChosen reads the tapped index as one of its values.
    menu->texts = {GetRscString("@cam_n_m_edit"), GetRscString("@cam_n_m_delete"),
                   GetRscString("@cam_n_m_download")};
    menu->fontSize = kMenuFontSize;
    menu->itemHeight = 2 * kMenuFontSize;
    menu->SetResult(owner, menuchosen_selector(vqCampaignMoreMenu::OnChosen), nullptr);
    const CCSize extent = button->getContentSize();
    const CCPoint centre = button->convertToWorldSpace(CCPoint(extent.width / 2, extent.height / 2));
    // The anchor rectangle starts at the button's centre and takes half its size: an unscaled 80
    // by 40 button with its corner at (100, 200) gives (140, 220, 40, 20).
    menu->showVertical(CCRect(centre.x, centre.y, extent.width / 2, extent.height / 2));
    return vqPushPopup(menu);
}

void vqCampaignMoreMenu::OnChosen(int index, void*) {
    switch (index) {
        case kEdit:
            vqCampaignScreens::OpenEditor(m_pCampaign);
            break;
        case kDelete:
            // Held until the box is answered.
            retain();
            GetDialogServices().ShowMsgBox("", GetRscString("@campaign_delete"), kMsgBoxOk | kMsgBoxCancel, this,
                                           msgbox_selector(vqCampaignMoreMenu::OnDeleteConfirm));
            break;
        case kDownload:
            vqCampaignScreens::StartExport(m_pCampaign);
            break;
        default:
            break;
    }
}

void vqCampaignMoreMenu::OnDeleteConfirm(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        RequestCancel();
    // Balances the retain in OnChosen whichever button was pressed. It comes last because it may
    // destroy this object; a request that went out has taken its own reference by then.
    release();
}

bool vqCampaignMoreMenu::Delete(CampaignData* campaign, bool popOnDelete) {
    if (!campaign)
        return false;
    auto* owner = new vqCampaignMoreMenu(campaign, popOnDelete);
    const bool sent = owner->RequestCancel();
    // If the request went out, the retain in RequestCancel keeps the owner alive until the reply;
    // if not, this destroys it.
    owner->release();
    return sent;
}

bool vqCampaignMoreMenu::RequestCancel() {
    const std::string url = "/rest/activity/cancel.ashx?active_id=" + std::to_string(m_pCampaign->active_id);
    CVQHttpClient* client = vqApp::GetApiClient();
    // The waiting box only for a request that went out: nothing else would take it away.
    if (!client || !client->Request(url.c_str(), this, httpresponse_selector(vqCampaignMoreMenu::OnCancelAck),
                                    nullptr)) {
        Toast("@cam_n_m_res_del_fail");
        return false;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // Held for the reply: the client answers no target that only it still holds.
    retain();
    return true;
}

void vqCampaignMoreMenu::OnCancelAck(int status, vqHttpResponse* response, void*) {
    // Balances the retain in RequestCancel, but deferred: a plain release could destroy the object
    // here, while m_bPopOnDelete and m_pCampaign are still read below.
    autorelease();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        Toast("@cam_n_m_res_del_fail");
        return;
    }
    GetDialogServices().HideWaitingBox();
    // The box answers to the shared pop handler and not to this object, so nothing has to be
    // retained for it.
    if (m_bPopOnDelete)
        GetDialogServices().ShowMsgBox("", GetRscString("@cam_n_m_res_del_success"), kMsgBoxOk,
                                       PopSceneOnOk::Shared(), msgbox_selector(PopSceneOnOk::OnMsgBox));
    else
        Toast("@cam_n_m_res_del_success");
    // Reached only on success, so a failed delete leaves the lists as they are. Listeners get the
    // id alone, with null data.
    vqCampaignMgr::getInstance()->notifyCampaignEvent(vqCampaignMgr::CampaignEventDeleted, m_pCampaign->active_id,
                                                      nullptr);
}
