/*
 * Shows one sent SMS notice, taking the time from the record and the text and receivers from two
 * requests. create turns a record of another type into null, which makes init fail before any
 * layout is loaded. InitControls finds all labels first and only then sends the requests, so the
 * reply handlers can use the labels without checks. Each reply fills a label of its own, so they
 * may arrive in either order. The destructor cancels what is still under way.
 */
#include "features/notices/current/CNoticeSmsDetail.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqInitScreen.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <vector>

using bean_notice::CNoticeInfo;
using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "..";
// Scope types from this one on name users.
constexpr int kUserScope = 128;

}  // namespace

CNoticeSmsDetail* CNoticeSmsDetail::create(CNoticeInfo* notice) {
    // The type is tested before construction, so the constructor and destructor only have to deal
    // with an SMS record or null.
    return vqInitScreen(
        new CNoticeSmsDetail(notice && notice->type == CNoticeInfo::kSmsType ? notice : nullptr));
}

CCScene* CNoticeSmsDetail::scene(CNoticeInfo* notice) {
    return WrapInScene(create(notice));
}

CNoticeSmsDetail::CNoticeSmsDetail(CNoticeInfo* given) : notice(given) {
    // The record is read again when the requests are built, so the screen holds its own reference
    // until the destructor.
    if (notice)
        notice->retain();
}

CNoticeSmsDetail::~CNoticeSmsDetail() {
    // The requests carry this screen as their target; a reply after its destruction would call
    // into freed memory.
    vqApp::CancelRequestsOf(this);
    if (notice)
        notice->release();
}

bool CNoticeSmsDetail::init() {
    if (!notice)
        return false;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    return InitControls();
}

bool CNoticeSmsDetail::InitControls() {
    CLCBase* holder = CLCBase::AsControl(FindControl("ListView_50"));
    CLCBase* panel = CLCBase::AsControl(FindControl("Panel_24"));
    CLCBase* root = CLCBase::AsControl(rootControl);
    if (!holder || !panel || !root)
        return false;
    // Both the panel and the list that held it leave the tree, so an extra reference bridges the
    // time until root owns the panel.
    panel->retain();
    panel->removeFromParent();
    holder->removeFromParent();
    // Right below the top bar.
    panel->setPosition(
        CCPoint(panel->getPositionX(), contentSize.height - topBarHeight - panel->getContentSize().height));
    root->addChild(panel);
    panel->release();
    // Label names repeat between the panels, for instance Label_29 under Panel_28 and
    // Panel_28_0_1, so each label is found by its path.
    timeLabel = dynamic_cast<CLCText*>(FindControlByPath("Panel_26/Label_27"));
    contentLabel = dynamic_cast<CLCText*>(FindControlByPath("Panel_28/Label_29"));
    receiversLabel = dynamic_cast<CLCText*>(FindControlByPath("Panel_28_0/Label_29_0"));
    countLabel = dynamic_cast<CLCText*>(FindControlByPath("Panel_28_0_1/Label_29"));
    costLabel = dynamic_cast<CLCText*>(FindControlByPath("Panel_28_0_1/Label_29_0"));
    if (!timeLabel || !contentLabel || !receiversLabel || !countLabel || !costLabel)
        return false;
    char date[kVqDateTextSize] = "";
    vq_format_date_time(date, &notice->pubtime, true);
    timeLabel->SetText(date);
    std::string text;
    countLabel->SetText(FormatRscString(&text, "@notice_detail_sms_count", kMessageCount));
    costLabel->SetText(FormatRscString(&text, "@notice_detail_sms_coin_cost", kCoinCost));
    Request("/notice/base/getnoticescopev2", httpresponse_selector(CNoticeSmsDetail::OnScopeReply));
    Request("/notice/base/getnoticecontent", httpresponse_selector(CNoticeSmsDetail::OnContentReply));
    return true;
}

// Sends a GET that carries only the notice's id. When no request can be made the label keeps the
// text it has.
void CNoticeSmsDetail::Request(const char* path, SEL_HttpResponse reply) {
    RequestBuilder* request = RequestBuilder::Create(path);
    if (!request)
        return;
    request->params.add("noticeid", notice->noticeid.c_str());
    request->SetTarget(this, reply);
    request->SendGet();
}

void CNoticeSmsDetail::OnScopeReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply, or one without data or scope, ends here and leaves the label untouched.
    std::vector<vqJsonNode*>* scopes = data ? data->getArray("scope") : nullptr;
    if (!scopes)
        return;
    std::string names;
    for (vqJsonNode* node : *scopes) {
        vqJson* scope = node ? node->getObject() : nullptr;
        if (!scope)
            continue;
        // The flag tells groups from users: type 127 passes true, type 128 passes false. Each name
        // is followed by a space, the last one too.
        names += GetNoticeDisplayName(scope->getInt("id", 0), scope->getInt("type", 0) < kUserScope) + " ";
    }
    receiversLabel->SetText(names.c_str());
}

void CNoticeSmsDetail::OnContentReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    std::string content = data->getString("content", "");
    // The limit counts characters, but substr needs bytes. A text of 60 three-byte characters is
    // cut after 51 of them, at byte 153, and gets the two dots; one of exactly 51 stays whole.
    if (vq_utf8_char_count(content.c_str()) > kShownChars)
        content = content.substr(0, vq_utf8_prefix_bytes(content.c_str(), kShownChars)) + kEllipsis;
    contentLabel->SetText(content.c_str());
}
