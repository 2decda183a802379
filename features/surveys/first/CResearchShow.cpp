/*
 * Shows one received survey and leads on to answering it, viewing its questions or viewing its
 * statistics. Data arrives in a fixed chain: RequestDetail, then LoadUserAnswers, then BuildView.
 * Either of the first two returns false when the chain has to stop, and the handler of a posted
 * request takes it up again when its reply comes. The stages share the record, whose detail
 * pointer refers to an entry inside the list's detail cache. BuildView also settles the action
 * that the bottom button later carries out.
 */
#include "features/surveys/first/CResearchShow.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CResearchFill.h"
#include "features/surveys/first/CResearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "app/public/vqAppEntry.h"
#include "ui/widgets/CEasyLayer.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstdio>
#include <memory>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr int kLayerZOrder = 100;
constexpr int kDateParts = 62;
constexpr int kLimit = 3;
constexpr int kReadOnlyFlags = 32;

std::string DateText(int64_t time) {
    char text[kVqDateTextSize];
    vq_format_date(text, time, kDateParts);
    return text;
}

}  // namespace

CResearchShow* CResearchShow::create() {
    auto* screen = new (std::nothrow) CResearchShow();
    if (!screen || !screen->init()) {
        // The destructor copes with a half-made screen: record is still null if init found none,
        // and the release macro skips null.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CResearchShow::scene() {
    return SceneHolding(create());
}

CResearchShow::~CResearchShow() {
    // Requests are posted with this screen as their target, so they are cancelled before the
    // record their handlers use is let go.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(record);
}

bool CResearchShow::init() {
    // The opener sets this parameter just around the creation of the screen, so it has to be read
    // here and not later.
    record = static_cast<CResearchBaseInfo*>(GetGlobalParam("ResearchInfo"));
    if (!record)
        return false;
    // Retained before the steps that can fail, so that the destructor's release is matched
    // whichever way init ends.
    record->retain();
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !GetWidget(nullptr, "main") ||
        !GetWidget("top", "back") || !GetWidget("bottom", "next") ||
        !BindHideNode("top", "delete", &deleteTool) || !BindHideNode("bottom", "issue", &issueTool) ||
        !BindHideNode("bottom", "reject", &rejectTool))
        return false;
    SetTouchHandler("top", "back", toucheventselector(CResearchShow::OnBackButton));
    SetTouchHandler("bottom", "next", toucheventselector(CResearchShow::OnActionButton));
    SetTouchHandler("bottom", "issue", toucheventselector(CResearchShow::OnIgnoredButton));
    SetTouchHandler("bottom", "reject", toucheventselector(CResearchShow::OnIgnoredButton));
    deleteTool.Hide();
    issueTool.Hide();
    rejectTool.Hide();
    return true;
}

void CResearchShow::onEnter() {
    // onEnter runs again when a screen pushed on top is popped; only the first entry starts the
    // loading chain. The flag is read before the base class handles the entry.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && RequestDetail() && LoadUserAnswers())
        BuildView();
}

std::string CResearchShow::CacheKey(const std::string& surveyId, int zone) {
    // Survey "12" in zone 7 has the key "12_7", so the same survey received in two zones has two
    // entries.
    return surveyId + "_" + std::to_string(zone);
}

vqJson* CResearchShow::CachedEntry(int zone) const {
    return record->detailCache
               ? record->detailCache->getObject(CacheKey(record->surveyId, zone).c_str(), false)
               : nullptr;
}

bool CResearchShow::IsPublisher() const {
    // An id of 0 is ruled out first, otherwise a missing login would match a record whose
    // publisher is 0.
    return CResearchBaseInfo::LoginUserId() != 0 && CResearchBaseInfo::LoginUserId() == record->publisher;
}

bool CResearchShow::RequestDetail() {
    vqJson* entry = CachedEntry(record->zone);
    // An old entry is attached even if a fresh one is asked for below.
    if (entry)
        record->detail = entry;
    const bool toFill = record->state == CResearchBaseInfo::kToFill;
    // A survey still to be filled in needs no newer detail. For others the entry is final once it
    // was fetched after the deadline: with expireTime 1000, an updatetime of 1200 is accepted and
    // one of 900 is not.
    if (entry && (toFill || entry->getInt64("updatetime", 0) > record->expireTime))
        return true;
    int state = 1;
    // State 0 covers surveys still to be filled in and those with tagOpen 1 seen by someone other
    // than the publisher. For these a cached entry of any age will do; with state 1 it is fetched
    // anew until one dates from after the deadline.
    if (toFill || (record->tagOpen == 1 && !IsPublisher()))
        state = 0;
    if (entry && state == 0)
        return true;
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("zone_id", record->zone);
    form.addInt("state", state);
    form.addInt("limit", kLimit);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), kBlack);
    // If the post can't start, no reply will come to hide the waiting box, so it is hidden here.
    // The result is false either way, because there is no fresh detail to show yet.
    if (!client->PostForm(kDetailPath, this, httpresponse_selector(CResearchShow::OnDetailReply), nullptr,
                          true, &form))
        GetDialogServices().HideWaitingBox();
    return false;
}

void CResearchShow::OnDetailReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (!reply || !record->detailCache)
        return;
    // The entry is filled in place: other records of the same survey may point at it.
    std::unique_ptr<vqJson> copy(reply->clone());
    // This local time is what RequestDetail later compares with the deadline. It is set on the
    // copy so that it moves into the entry with the rest.
    copy->setInt64("updatetime", vq_now());
    vqJson* entry = record->detailCache->getObject(CacheKey(record->surveyId, record->zone).c_str(), true);
    // Clearing also drops answers merged in earlier and their answertime, so LoadUserAnswers has
    // to come after the refill.
    entry->clear(true);
    entry->moveNodesFrom(nullptr, copy.get());
    // The pointer is borrowed: the entry belongs to the detail cache, and the record must not
    // delete it.
    record->detail = entry;
    record->SaveDetailCache();
    if (LoadUserAnswers())
        BuildView();
}

bool CResearchShow::LoadUserAnswers() {
    // Inbox records carry a receiving zone of their own; for other records the cast gives null and
    // the record's zone is used.
    const auto* inbox = dynamic_cast<const CResearchInboxInfo*>(record);
    const int recvZone = inbox ? inbox->recvZone : record->zone;
    vqJson* entry = CachedEntry(recvZone);
    // Only a filled survey has answers to fetch, and a non-zero answertime marks an entry that
    // already holds them.
    if (record->state != CResearchBaseInfo::kFilled || (entry && entry->getInt64("answertime", 0) != 0))
        return true;
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    // Unlike in RequestDetail, a missing client counts as done: the detail can be shown without
    // the user's answers. A post that fails to start is treated the same way below.
    if (!client)
        return true;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("zone_id", recvZone);
    form.addInt("user_id", CResearchBaseInfo::LoginUserId());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), kBlack);
    if (!client->PostForm(kAnswersPath, this, httpresponse_selector(CResearchShow::OnAnswersReply), nullptr,
                          true, &form)) {
        GetDialogServices().HideWaitingBox();
        return true;
    }
    return false;
}

void CResearchShow::OnAnswersReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (!reply)
        return;
    // The cache is written only if the merge succeeds, but the view is built in both cases.
    if (record->detail && CResearchBaseInfo::MergeAnswers(record->detail, reply)) {
        // A reply without an answertime gets the present time, since 0 would read as not loaded.
        record->detail->setInt64("answertime", reply->getInt64("answertime", vq_now()));
        record->SaveDetailCache();
    }
    BuildView();
}

std::string CResearchShow::TimeLeft(int64_t seconds) {
    // Units are rounded down: 5400 seconds are 90 minutes and give 1 hour, and 59 seconds give 0
    // minutes. Exactly 24 hours still reads as 24 hours, because days begin above 1440 minutes.
    const int64_t minutes = seconds / 60;
    if (minutes > 24 * 60)
        return std::to_string(minutes / (24 * 60)) + GetRscString("@common_day", " days");
    if (minutes > 59)
        return std::to_string(minutes / 60) + GetRscString("@common_hour", " hours");
    return std::to_string(minutes) + GetRscString("@common_min", " minutes");
}

void CResearchShow::AddLine(const char* label, const std::string& value) {
    const float scale = GetScreenStateServices().GetDesignScale();
    // The label is written smaller and in grey, then the layer's own size is put back for the
    // value. The line is not ended here, so callers can add more to it and must call NewLine
    // themselves.
    const int valueSize = layer->fontSize;
    layer->textColour = kGrey;
    layer->fontSize = static_cast<int>(35 * scale);
    layer->AddText(GetRscString(label, ""), CEasyLayer::kLeft);
    layer->textColour = kBlack;
    layer->fontSize = valueSize;
    if (!value.empty())
        layer->AddText(value.c_str(), CEasyLayer::kLeft);
}

void CResearchShow::BuildView() {
    vqJson* detail = record->detail;
    record->sendCount = detail ? detail->getInt("cnt_send", 0) : 0;
    record->submitCount = detail ? detail->getInt("cnt_submit", 0) : 0;
    record->statsAllowed = false;
    // Statistics are the default. A survey to fill in offers answering, and an expired one offers
    // its questions, even to the publisher. A filled one with tagOpen 1 offers questions to others
    // but statistics to its publisher.
    const char* title = "@btntxt_research_viewstat";
    action = kViewStatistics;
    if (record->state == CResearchBaseInfo::kToFill) {
        title = "@btntxt_research_startfill";
        action = kAnswer;
    } else if (record->state == CResearchBaseInfo::kExpired ||
               (record->state == CResearchBaseInfo::kFilled && record->tagOpen == 1 && !IsPublisher())) {
        title = "@btntxt_research_viewquestion";
        action = kViewQuestions;
    } else {
        record->statsAllowed = true;
    }
    if (auto* button = dynamic_cast<ui::Button*>(GetWidget("bottom", "next")))
        button->setTitleText(GetRscString(title, ""));

    // The view can be built more than once, so the previous layer is taken off before the new one
    // replaces it.
    if (layer)
        layer->removeFromParent();
    ui::Widget* main = GetWidget(nullptr, "main");
    // The "main" widget serves as a frame: its size and position are in layout units and are
    // scaled to place the layer over it.
    const CCSize size(main->getSize().width * layoutScaleX, main->getSize().height * layoutScaleY);
    const float scale = GetScreenStateServices().GetDesignScale();
    layer = CEasyLayer::create();
    layer->fontSize = static_cast<int>(45 * scale);
    layer->lineGap = 15 * GetScreenStateServices().GetDesignScales().y;
    layer->margin = 30 * scale;
    layer->InitWithSize(size);
    layer->setPosition(ccp(main->getPosition().x * layoutScaleX, main->getPosition().y * layoutScaleY));
    addChild(layer, kLayerZOrder);

    layer->AddText(record->title.c_str(), CEasyLayer::kLeft);
    layer->NewLine(0, CEasyLayer::kNoFrame, false);
    // The empty value leaves the line open after the label, and the avatar and name are added to
    // it. If the picture node can't be set up, the name follows directly.
    AddLine("@labeltxt_research_publisher", "");
    const float avatar = 40 * GetScreenStateServices().GetDesignScales().y;
    vqDownloadImageNode* picture = GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (picture && picture->InitImage(CCSize(avatar, avatar), "userlogo:" + std::to_string(record->publisher),
                                      0, 0, {255, 255, 255})) {
        picture->StartTask();
        layer->AddWidget(picture);
    }
    layer->AddUserName(record->publisher, 0);
    layer->NewLine(0, CEasyLayer::kNoFrame, false);
    AddLine("@labeltxt_research_recvzone",
            record->zone == 0 ? GetRscString("@btntxt_common_personal", "")
                              : GetNameServices().GetDisplayName(record->zone, true, true, nullptr));
    layer->NewLine(0, CEasyLayer::kNoFrame, false);
    AddLine("@sender_date", DateText(record->pubTime));
    layer->NewLine(0, CEasyLayer::kNoFrame, false);
    std::string deadline = DateText(record->expireTime);
    // At the very second of the deadline the difference is 0 and the survey counts as finished.
    // With 7260 seconds left the note gets 2 hours.
    const int64_t left = record->expireTime - vq_now();
    std::string note;
    if (left <= 0) {
        note = std::string("(") + GetRscString("@labeltxt_research_finish", "") + ")";
    } else {
        FormatMsgString(&note, GetRscString("@labeltxt_research_left", "(%s)"), TimeLeft(left).c_str());
    }
    AddLine("@labeltxt_research_expiretime", deadline + " " + note);
    layer->NewLine(0, CEasyLayer::kNoFrame, false);
    // Both count lines are left out until somebody has submitted.
    if (record->submitCount != 0) {
        std::string sent, submitted;
        FormatMsgString(&sent, GetRscString("@labeltxt_research_sendcontent", "%d"), record->sendCount);
        // The 100.0 keeps the division in floating point: 3 of 8 gives 37.5. A send count of 0
        // gives 0 and avoids a division by zero.
        const double share = record->sendCount > 0 ? record->submitCount * 100.0 / record->sendCount : 0;
        FormatMsgString(&submitted, GetRscString("@labeltxt_research_submitcontent", "%d (%.1f%%)"),
                        record->submitCount, share);
        AddLine("@labeltxt_research_sendcount", sent);
        layer->NewLine(0, CEasyLayer::kNoFrame, false);
        AddLine("@labeltxt_research_submitcount", submitted);
        layer->NewLine(0, CEasyLayer::kNoFrame, false);
    }
    const std::string content = detail ? detail->getString("content", "") : "";
    CRichEdit* description = CRichEdit::create();
    // The description takes the space between the cursor and the bottom margin, but at least twice
    // its font size. With scale 1 and margin 30, a cursor at 500 gives 470, while one at 80 would
    // leave 50 and gets 70.
    const float height = std::max(2 * 35 * scale, layer->cursor.y - layer->margin);
    description->InitWithStyle(CCSize(size.width - 2 * layer->margin, height), kReadOnlyFlags);
    description->SetFontSize(35 * scale);
    // Markup begins with a tag; anything else is plain text.
    if (!content.empty() && content[0] == '<')
        description->ParseRichText(content.c_str(), static_cast<int>(content.size()));
    else
        description->SetText(content.c_str());
    layer->AddWidget(description);
    layer->NewLine(0, CEasyLayer::kNoFrame, false);
}

void CResearchShow::OnBackButton(CCObject*, int event) {
    // The handler is called for the other touch phases too; acting only on the release pops one
    // scene per tap.
    if (event == ui::TOUCH_EVENT_ENDED)
        CCDirector::sharedDirector()->popScene();
}

void CResearchShow::OnActionButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // No detail yet (a failed reply): it is asked for again.
    if (!record->detail) {
        if (RequestDetail() && LoadUserAnswers())
            BuildView();
        return;
    }
    // The next screen takes the record from this parameter while it is being created, so it is set
    // before the factory call and removed right after, whether or not a scene was made.
    SetGlobalParam("ResearchInfo", record);
    CCScene* next = nullptr;
    if (action == kAnswer)
        next = CResearchFill::scene();
    else if (CResearchScreens::Factory& factory =
                 action == kViewQuestions ? CResearchScreens::Preview() : CResearchScreens::Statistics())
        next = factory();
    RemoveGlobalParam("ResearchInfo");
    vqAppEntryFactories::PushOrTell(next, GetRscString("@labeltxt_research_title", ""));
}
