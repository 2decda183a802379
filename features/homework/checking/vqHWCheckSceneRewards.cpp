/*
 * Carries out what the teacher can do from the checking list: sending SMS reminders, giving red
 * flowers, and taking part in the comments under the homework. Reminders and flowers go through a
 * confirmation box, then a request, then a reply handler. Flower state lives in the user flags of
 * the rows; a reply changes those flags and RefreshRows carries them to the cells that exist.
 * Because replies come later, the row sent along with a request is looked up again in the list
 * before it is used. The comment block is a separate node that the scene retains and fits below
 * the list.
 */
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/checking/vqHWCheckTexts.h"
#include "features/homework/checking/vqHWGiftCalls.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <climits>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};

// Passes the bare address without retaining the row, so a reply handler must go through ListedRow
// before it touches it.
void* AsData(vqHWCheckItem* row) {
    return row;
}

CVQHttpClient* ApiClient() {
    return GetApiServerServices().GetApiClient();
}

// Closes the popup that is open first, so that the message does not end up on top of it.
void ShowMessage(const std::string& text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// SMS reminders.

void vqHWCheckScene::OnSmsRemindClicked() {
    // Sends nothing itself; the request goes out from the confirmation handler, after OK.
    RecordHomeworkStat("hwstat_check_notice");
    GetDialogServices().ShowMsgBox("@hw_txt_remind_confirm", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqHWCheckScene::OnSmsRemindConfirmed));
}

void vqHWCheckScene::OnSmsRemindConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        SendSmsReminder(classId);
}

// Without a client or a positive class id it returns silently. The waiting box is shown just when
// the request was accepted, as otherwise no reply would come to end the wait.
void vqHWCheckScene::SendSmsReminder(int toClass) {
    CVQHttpClient* client = ApiClient();
    if (!client || toClass <= 0)
        return;
    vqJson body;
    body.setInt("classid", toClass);
    body.setStdString("hw_id", hwId);
    if (client->RequestJsonBody(kSmsPath, this, httpresponse_selector(vqHWCheckScene::OnSmsReminderReply),
                                nullptr, true, &body))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

void vqHWCheckScene::OnSmsReminderReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        ShowMessage("@hw_txt_sms_send");
}

// Red flowers.

std::vector<vqHWCheckItem*> vqHWCheckScene::RewardedRows(vqHWCheckItem* blockRow) const {
    std::vector<vqHWCheckItem*> rows;
    for (vqHWCheckItem* row : GetRows()) {
        // Works for a header and for a reward bar alike: students start at group 2, below both the
        // header in group 0 and the bar in group 1.
        const bool ofBlock =
            row->kind == kStudentRow && row->order == blockRow->order && row->group > blockRow->group;
        // The readers strip shows students who also appear in the read group, so a flower given to
        // that group has to be marked in both places.
        const bool readers = row->kind == kReaders && blockRow->subKind == kReadGroup;
        if (ofBlock || readers)
            rows.push_back(row);
    }
    return rows;
}

// Ids of the block's students who have no flower yet, in row and slot order.
std::vector<int> vqHWCheckScene::UnrewardedIds(vqHWCheckItem* blockRow) const {
    std::vector<int> ids;
    for (vqHWCheckItem* row : RewardedRows(blockRow)) {
        // The strip is skipped because its readers are found in the student rows too; counting
        // both would list an id twice.
        if (row->kind != kStudentRow)
            continue;
        for (int i = 0; i < row->GetUserCount(); ++i) {
            vqHWCheckItem::vqUserInfo* user = row->GetUserAt(i);
            if (user && !(user->flags & kRewarded))
                ids.push_back(user->uid);
        }
    }
    return ids;
}

void vqHWCheckScene::OnRedFlowerClicked(vqHWCheckItem* bar) {
    if (!bar)
        return;
    // Retaining the new bar before releasing the old one matters when the same bar is clicked
    // twice: the row could otherwise be destroyed in between. The reference keeps the bar alive
    // until the confirmation is answered, even if the list is rebuilt meanwhile.
    bar->retain();
    CC_SAFE_RELEASE(rewardRow);
    rewardRow = bar;
    if (UnrewardedIds(bar).empty()) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMsgBox("@hw_txt_redflower_alarm", nullptr, kMsgBoxOk, nullptr, nullptr);
        return;
    }
    GetDialogServices().ShowMsgBox("@hw_txt_redflower_group_confirm", nullptr, kMsgBoxOk | kMsgBoxCancel,
                                   this, msgbox_selector(vqHWCheckScene::OnRedFlowerConfirmed));
}

void vqHWCheckScene::OnRedFlowerConfirmed(int, int buttonId, void*, void*) {
    CVQHttpClient* client = ApiClient();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (buttonId != vqAnswers::kOk || !rewardRow || !client || !user || !homework)
        return;
    const vqHWCheckTexts::Reason* reason = vqHWCheckTexts::ReasonOf(rewardRow->subKind, rewardRow->count);
    // Collected again rather than taken over from the click, since a reply may have marked
    // students while the box was open. It is a member and not a local because the request
    // parameters are given its address.
    giftIds = UnrewardedIds(rewardRow);
    if (!reason || giftIds.empty())
        return;
    // The gift's text is the homework's name in quotation marks followed directly by the reason's
    // text, so any space between them has to come from that text.
    vqJson* gift =
        vqHWGiftCalls::NewFlowerGift("\"" + homework->getName() + "\"" + GetRscString(reason->textKey, ""),
                                     reason->id, homework->getId(), user->m_strUserName);
    vqJson params;
    params.setObject("v1", gift, true);
    params.addIntVector("v2", &giftIds);
    if (client->CallRpc(kGiftPath, "send_gifts", &params, this,
                        httpresponse_selector(vqHWCheckScene::OnSendGiftsReply), AsData(rewardRow)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

// Only a reply that says the flowers went marks anyone; those it lists in "v2" did not get one.
void vqHWCheckScene::OnSendGiftsReply(int status, vqHttpResponse* response, void* userData) {
    // Null if the list was rebuilt while the request was under way; the reply then marks nobody.
    vqHWCheckItem* bar = ListedRow(userData);
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* value = reply ? reply->getObject("v", false) : nullptr;
    if (bar && value && value->getBool("v1", false)) {
        const std::unordered_set<int> failed = vqHWGiftCalls::IdsOf(value, "v2");
        // Everyone in the block except the failed ones is marked. Students who had a flower before
        // are included, which changes nothing because the flag is merely set again.
        MarkRewarded(bar, failed);
        if (!failed.empty())
            ShowMessage(reply->getString("msg", ""));
    }
}

// Asks which of the group's students already have a flower. It runs while the list is being built
// and shows no waiting box. The student rows must be in the list already, since the ids come from
// them. It passes -1 in place of a band code, unlike the giving path, which passes the bar's
// count.
void vqHWCheckScene::QueryStudentGifts(vqHWCheckItem* header) {
    const vqHWCheckTexts::Reason* reason = header ? vqHWCheckTexts::ReasonOf(header->subKind, -1) : nullptr;
    const std::vector<int> ids = reason ? UnrewardedIds(header) : std::vector<int>();
    CVQHttpClient* client = ApiClient();
    if (ids.empty() || !client)
        return;
    vqJson params;
    params.setInt("appid", kAppId);
    params.setInt("reasonid", reason->id);
    params.setStdString("itemid", homework ? homework->getId() : hwId);
    params.setInt("classzoneid", classId);
    params.setStdString("stuIds", vqHWGiftCalls::JoinedIds(ids));
    client->CallRpc(kGiftPath, "query_stu_gifts", &params, this,
                    httpresponse_selector(vqHWCheckScene::OnQueryGiftsReply), AsData(header));
}

// Marks those the reply lists with a true "result"; anything else marks nobody.
void vqHWCheckScene::OnQueryGiftsReply(int status, vqHttpResponse* response, void* userData) {
    vqHWCheckItem* header = ListedRow(userData);
    // An unusable reply leads to an empty set, so the rows and their cells stay untouched.
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, false);
    const std::unordered_set<int> rewarded = vqHWGiftCalls::GivenIn(reply);
    if (header && !rewarded.empty())
        MarkGiven(header, rewarded);
}

// A reply's row is looked up among the list's rows: a rebuilt list no longer holds it.
vqHWCheckItem* vqHWCheckScene::ListedRow(void* userData) const {
    // Compares addresses and never dereferences userData, which may point to a row that no longer
    // exists.
    for (vqHWCheckItem* row : GetRows()) {
        if (row == userData)
            return row;
    }
    return nullptr;
}

// The set names those to leave out, the reverse of MarkGiven. In a block with 11, 12 and 13, the
// set {12} marks 11 and 13 here, but just 12 there.
void vqHWCheckScene::MarkRewarded(vqHWCheckItem* blockRow, const std::unordered_set<int>& left) {
    std::vector<vqHWCheckItem*> rows = RewardedRows(blockRow);
    for (vqHWCheckItem* row : rows) {
        for (int i = 0; i < row->GetUserCount(); ++i) {
            vqHWCheckItem::vqUserInfo* user = row->GetUserAt(i);
            if (user && !left.count(user->uid))
                user->flags |= kRewarded;
        }
    }
    RefreshRows(rows);
}

// Adds flags and never clears one, so a reply to an older query cannot take away a flower given
// since.
void vqHWCheckScene::MarkGiven(vqHWCheckItem* blockRow, const std::unordered_set<int>& given) {
    std::vector<vqHWCheckItem*> rows = RewardedRows(blockRow);
    for (vqHWCheckItem* row : rows) {
        for (int i = 0; i < row->GetUserCount(); ++i) {
            vqHWCheckItem::vqUserInfo* user = row->GetUserAt(i);
            if (user && given.count(user->uid))
                user->flags |= kRewarded;
        }
    }
    RefreshRows(rows);
}

// Shown cells take their marks at once; the others when they are made.
void vqHWCheckScene::RefreshRows(const std::vector<vqHWCheckItem*>& rows) {
    const std::unordered_set<vqHWCheckItem*> changed(rows.begin(), rows.end());
    CListView* list = listView->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        CListViewCellInfo* cell = list->GetCellAt(i);
        auto* row = dynamic_cast<vqHWCheckItem*>(cell->GetData()->GetObject());
        // A cell without a node is passed over; it reads the same flags when it is made and
        // measured.
        if (row && changed.count(row) && cell->GetNode())
            ApplyStudentMarks(row, cell->GetNode());
    }
}

// Comments.

void vqHWCheckScene::SetUpComments() {
    // Checked before the old block is taken down, so without a configuration an existing block and
    // the list's size stay as they are.
    vqJson* config = GetSessionDataServices().GetCommentConfig(kAppId);
    vqJson* values = config ? config->getObject("config", false) : nullptr;
    std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr;
    if (!values || !actions)
        return;
    // The block is detached from the comment services while its pointer is still held; the release
    // afterwards matches the retain made when it was created.
    if (commentNode) {
        GetCommentServices().DetachCommentBlock(static_cast<CLCBase*>(commentNode));
        commentNode->removeFromParent();
        CC_SAFE_RELEASE_NULL(commentNode);
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqCommentBlockSettings settings;
    settings.appId = kAppId;
    // The class id is part of the key, so each class has its own comments on the same homework:
    // homework "77" in class 5 becomes "77_5".
    settings.contentId = hwId + "_" + std::to_string(classId);
    settings.featureMask = 4;
    settings.layoutType = 2;
    settings.width = listView->GetViewSize().width;
    settings.authorId = user ? user->m_nUserID : 0;
    // The defaults in settings serve as fallback values for limits the configuration does not
    // give.
    settings.minLength = values->getInt("v1", settings.minLength);
    settings.maxLength = values->getInt("v2", settings.maxLength);
    settings.actions = *actions;
    CLCBase* block = GetCommentServices().CreateCommentBlock(settings, listView->listView, this,
                                                             event_selector(vqHWCheckScene::OnCommentEvent));
    if (!block)
        return;
    // commentNode holds its own reference, so the pointer stays valid until the next setup
    // releases it, whatever the parent does.
    block->retain();
    commentNode = block;
    // A hidden bar counts as 0, so the block then sits at the very bottom.
    const float barHeight = bottomBar->isVisible() ? barSize.height : 0;
    const float inputHeight = GetCommentServices().GetCommentBarHeight(block);
    block->setPosition(CCPoint(0, barHeight));
    listView->getParent()->addChild(block, listView->getZOrder() + 1);
    CCSize view = listView->GetViewSize();
    // The upper edge must be taken before the list is moved, as it is the part that stays put. A
    // list at y = 0 and 800 high, with a bar of 100 and an input line of 60, moves to y = 160 and
    // shrinks to 640, so its top remains at 800.
    const float top = listView->getPositionY() + view.height;
    listView->setPositionY(barHeight + inputHeight);
    view.height = top - barHeight - inputHeight;
    listView->SetViewSize(view);
}

// Both events can change how much room the comments take, so the list is laid out again at the
// same scroll position. True reports the event as handled; other codes return false.
bool vqHWCheckScene::OnCommentEvent(int code, void*, void*, void*) {
    if (code == vqCommentServices::kEventComment || code == vqCommentServices::kEventResized) {
        listView->listView->ReloadKeepPosition();
        return true;
    }
    return false;
}
