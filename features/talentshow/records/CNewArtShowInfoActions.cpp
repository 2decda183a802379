/*
 * Carries out what the controls of a work's view ask for: delete, move to another type, share, and
 * give a flower with an award. Delete, move and award send a request, show the waiting box once it
 * is accepted, and finish in a reply handler that hides the box and updates the list on success.
 * Awarding takes two requests in a row: awarding blocks further taps while one is out, and
 * giftConfirmed remembers that the first is done. Delete and move both end in RemovePieces, which
 * takes the view out of the list but does not free the record.
 */
#include "features/talentshow/records/CNewArtShowInfo.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/talentshow/records/vqArtShowTypes.h"
#include "features/talentshow/view/vqArtShowTypeMenu.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr ccColor3B kToastText{255, 255, 255};
constexpr ccColor3B kToastGround{0, 0, 0};
constexpr int kConfirmFlags = 3;
constexpr int kFailFlags = 1024;
constexpr int kToastDirection = 2;
constexpr float kToastSeconds = 4;
constexpr float kBadgeGap = 10;
constexpr const char* kGiftPath = "/gift/gift.ashx";

// Used both as the gift's subkey and as the link handed to the share sheet, so a change of its
// form affects both.
std::string WorkLink(int talentId) {
    return "vqshell://artshow?id=" + std::to_string(talentId);
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
}

}  // namespace

// The pointer carries a plain integer in its bits and must not be dereferenced.
bool CNewArtShowInfo::OnCommentEvent(int id, void* value, void*, void*) {
    return OnCommentAction(id, reinterpret_cast<intptr_t>(value));
}

bool CNewArtShowInfo::OnCommentAction(int action, intptr_t value) {
    switch (action) {
        case vqCommentServices::kEventShare:
            ShareWork();
            return true;
        // This only asks; the request is sent from OnDeleteConfirmed.
        case vqCommentServices::kEventDeleteContent:
            GetDialogServices().ShowMsgBox(GetMsgString("@artshow_delete"), nullptr, kConfirmFlags, this,
                                           msgbox_selector(CNewArtShowInfo::OnDeleteConfirmed));
            return true;
        case vqCommentServices::kEventMoveView:
            if (ownerList && ownerList->listView) {
                CListView* list = ownerList->listView;
                // The value is added to the current vertical offset: -300 with a value of 120
                // gives -180. The horizontal offset stays.
                list->setContentOffset(list->getContentOffset() + CCPoint(0, static_cast<float>(value)),
                                       false);
            }
            return true;
        case vqCommentServices::kEventResized:
            // The pieces below the bar were placed for its old height and need new positions.
            if (ownerList && ownerList->listView)
                ownerList->listView->Relayout(0);
            return true;
        default:
            return false;
    }
}

void CNewArtShowInfo::OnDeleteConfirmed(int eventId, int buttonId, void*, void*) {
    // The box may report other events and buttons too; the work is deleted on a click on OK alone.
    if (eventId != vqEvents::kClicked || buttonId != vqAnswers::kOk)
        return;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string url = "/rest/talent/removetalent.ashx?talent_id=" + std::to_string(talent_id);
    // The waiting box appears only for an accepted request, because it is the reply handler that
    // hides it; after a refused request it would stay up.
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(CNewArtShowInfo::OnDeleteReply), nullptr))
        ShowWaiting();
}

void CNewArtShowInfo::OnDeleteReply(int status, vqHttpResponse* response, void*) {
    // Hidden before the result is checked, so that a failed delete does not leave the screen
    // waiting.
    GetDialogServices().HideWaitingBox();
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        RemovePieces("@artshow_deleted");
}

// Shared end of a delete and a move. The nodes leave the list while the record's pointers to them
// are still valid; only then does DetachView release the cell.
void CNewArtShowInfo::RemovePieces(const char* toast) {
    if (ownerList && ownerList->listView) {
        CListView* list = ownerList->listView;
        for (CCNode* piece : {static_cast<CCNode*>(cell), static_cast<CCNode*>(commentBar),
                              static_cast<CCNode*>(separator)}) {
            if (piece)
                list->RemoveNode(piece);
        }
        list->Relayout(0);
    }
    DetachView();
    // These three are not retained and may have gone with the removed nodes, so they are cleared.
    // ShowAwarded then finds no cell and does nothing if an award reply comes in later.
    separator = nullptr;
    awardPanel = nullptr;
    titleLabel = nullptr;
    GetDialogServices().ShowAutoClearToast(GetMsgString(toast), kToastDirection, kToastSeconds, kToastText,
                                           kToastGround);
}

bool CNewArtShowInfo::OnAwardButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OnGiveAwardClicked();
    return true;
}

void CNewArtShowInfo::OnGiveAwardClicked() {
    // One request at a time, and none for a work that already has its award.
    if (awarding || is_award != 0)
        return;
    // A flower already given for this work is not given again when only the award failed.
    if (giftConfirmed) {
        SendAward();
        return;
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    vqJson params;
    params.setInt("gift_id", 1);
    params.setInt("gift_type", 1);
    params.setInt("dest_user", user_id);
    params.setInt("gift_num", 1);
    params.setString("reason", GetRscString("@artshow_redflower_reason"));
    params.setInt("subid", kAppId);
    params.setStdString("subkey", WorkLink(talent_id));
    if (!client->CallRpc(kGiftPath, "give_gift", &params, this,
                         httpresponse_selector(CNewArtShowInfo::OnGiftReply), nullptr))
        return;
    // Set only after the call was accepted. Since a reply is what clears it, setting it for a
    // refused call would lock the award button.
    awarding = true;
    ShowWaiting();
}

void CNewArtShowInfo::OnGiftReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the checks, so every failed exit leaves the button usable; SendAward sets it
    // again for the second request.
    awarding = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    if (!reply)
        return;
    // The gift counts as given only when "v" holds a "v1" of 1; a missing member reads as 0 and is
    // treated as a failure.
    if (reply->getChildInt("v", "v1", 0) != 1) {
        GetDialogServices().HideWaitingBox();
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox(GetMsgString("@redflower_show_add_fail"), "", kFailFlags, nullptr,
                                       nullptr);
        return;
    }
    // Recorded before the award is sent: if that step fails, the next tap goes straight to
    // SendAward without a second gift.
    giftConfirmed = true;
    // The box from the gift request is still showing. If the award request goes out, OnAwardReply
    // hides it; if not, no reply will come and it has to be hidden here.
    if (!SendAward())
        GetDialogServices().HideWaitingBox();
}

// Second step of awarding, reached from OnGiftReply or directly from a new tap once the gift is
// confirmed. On false, awarding is left as it was and no box is shown.
bool CNewArtShowInfo::SendAward() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string url = "/rest/talent/setaward.ashx?talent_id=" + std::to_string(talent_id) +
                            "&detail=" + std::to_string(LoginUid()) + "&type=1";
    if (!client ||
        !client->Request(url.c_str(), this, httpresponse_selector(CNewArtShowInfo::OnAwardReply), nullptr))
        return false;
    awarding = true;
    ShowWaiting();
    return true;
}

void CNewArtShowInfo::OnAwardReply(int status, vqHttpResponse* response, void*) {
    awarding = false;
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // Set, not flipped: a second accepted award must not show the work as not awarded.
    is_award = 1;
    ShowAwarded();
}

// Brings the existing view up to date without rebuilding it: centres the title, shows the badge
// beside it and takes the award panel out.
void CNewArtShowInfo::ShowAwarded() {
    if (!cell)
        return;
    if (titleLabel) {
        CCNode* panel = titleLabel->getParent();
        const float width = panel ? panel->getContentSize().width : 0;
        titleLabel->setPositionX((width - titleLabel->getContentSize().width) / 2);
        if (CLCBase* badge = panel ? CLCBase::AsControl(panel)->FindByName("Image_38") : nullptr) {
            // Worked through for a panel 300 wide and a title 120 wide: the title goes to (300 -
            // 120) / 2 = 90 and the badge to 90 + 120 + 10 = 220.
            badge->setPositionX(titleLabel->getPositionX() + titleLabel->getContentSize().width + kBadgeGap);
            badge->setVisible(true);
        }
    }
    if (awardPanel) {
        // The height is read first because the panel is not retained and may be gone once removed.
        // A cell 500 high with a panel of 60 shrinks to 440; clearing the pointer keeps a later
        // call from shrinking it again.
        const float height = awardPanel->getContentSize().height;
        awardPanel->removeFromParent();
        awardPanel = nullptr;
        cell->setContentSize(cell->getContentSize() - CCSize(0, height));
        cell->LayoutChildren(false);
    }
    // Comes after the cell has its new height, so the list places the following rows by that
    // height.
    if (ownerList && ownerList->listView)
        ownerList->listView->Relayout(0);
}

bool CNewArtShowInfo::OnMoveButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OnMoveClicked();
    return true;
}

void CNewArtShowInfo::OnMoveClicked() {
    // The menu is made on the first use and kept for later ones; the type buttons are made anew
    // each time.
    if (!moveMenu)
        moveMenu.reset(vqBottomButtonMenu::create());
    CLCMultiNodeButton* types = CLCMultiNodeButton::create();
    FillArtShowTypeMenu(types);
    // The record owns the menu, whose going closes it: the choice never outlives the record.
    moveMenu->Open(types, [this](int chosen) { OnMoveTypePicked(chosen); });
}

void CNewArtShowInfo::OnCloseMoveMenu() {
    if (moveMenu)
        moveMenu->Close();
}

void CNewArtShowInfo::OnMoveTypePicked(int chosen) {
    // Choosing the type the work already has needs no request, and an id that is no valid type is
    // not sent.
    if (chosen == type || !IsValidArtShowType(chosen))
        return;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string url =
        "/rest/talent/uptype?talent_id=" + std::to_string(talent_id) + "&type=" + std::to_string(chosen);
    if (client &&
        client->Request(url.c_str(), this, httpresponse_selector(CNewArtShowInfo::OnMoveReply), nullptr))
        ShowWaiting();
}

void CNewArtShowInfo::OnMoveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // A moved work leaves this list just like a deleted one, with a different toast. The type
    // member keeps its old value.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        RemovePieces("@artshow_moved");
}

void CNewArtShowInfo::ShareWork() {
    std::string picture = image;
    // Without a cover image, a single medium offers its own address and other kinds offer their
    // first picture. The test for an empty list guards the access to element 0; with no pictures
    // the sheet gets an empty string.
    if (picture.empty())
        picture = content_type == kSingleMedium ? rsc : (attachments.empty() ? "" : attachments[0]->rsc);
    const std::string id = std::to_string(talent_id);
    const std::string link =
        "http://" + vqApp::GetShareServerHost() + "/ShareActivity.aspx?newstype=artshow&worksid=0&id=" + id;
    // The message box is the fallback for when the share sheet reports that it could not open.
    if (!GetCommentServices().OpenShareSheetWithLinks(kAppId, 0, vqCommentServices::kShareWebPage, link,
                                                      GetMsgString("@Share_Title_artshow"), name, picture,
                                                      WorkLink(talent_id)))
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_classspace_share_unavailable"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
}
