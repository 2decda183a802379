#include "features/mall/appinfo/CAppCommentListView.h"

#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/mall/appinfo/vqAppInfoLayout.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CEditScoreBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;
using vqAppInfoLayout::Text;

namespace {

constexpr ccColor3B kDark = {33, 33, 33};
constexpr ccColor3B kTitleColor = {0, 0, 0};
constexpr ccColor3B kLineColor = {80, 80, 80};
constexpr ccColor3B kCommentColor = {128, 128, 128};
constexpr ccColor4B kBarGround = {236, 236, 236, 255};
constexpr ccColor4B kBarFill = {250, 110, 60, 255};
constexpr int kDateParts = 2 | 4 | 0x10 | 0x20;

void* Ticket(int number) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(number));
}

std::string Bounded(const char* text) {
    return vq_utf8_cut_bytes(text ? text : "", CAppCommentListView::kMaxTextBytes);
}

const char* TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

CAppCommentListView::CAppCommentListView() = default;

CAppCommentListView::~CAppCommentListView() {
    vqApp::CancelRequestsOf(this);
    if (scoreBox)
        scoreBox->event.SetHandler(nullptr, nullptr, nullptr);
}

bool CAppCommentListView::InitComments(CAppDetailInfo* detail, CCSize size) {
    if (!detail || !InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    info.reset(detail);
    SetHandler(this, event_selector(CAppCommentListView::OnListEvent), nullptr);
    EnableShowPrev(false);
    AddHeader();
    Relayout(0);
    LoadPage(true);
    return true;
}

void CAppCommentListView::AddHeader() {
    const float scale = vqAppInfoLayout::DesignScale();
    vqAppInfoLayout::AddSeparator(this);
    CLCText* title = CLCText::create();
    if (title) {
        title->InitText("@app_comment_score", static_cast<float>(StdFontSize(35)), 0, kDark, getViewSize().width);
        if (CCSprite* pen = CCSprite::create("images/edit.png")) {
            if (pen->getContentSize().height > 0)
                pen->setScale(80 * scale / pen->getContentSize().height);
            title->SetBackgroundSprite(pen, false, false);
        }
        title->event.SetHandler(this, event_selector(CAppCommentListView::OnHeaderEvent), nullptr);
        title->Build();
        AddNode(title);
    }
    vqAppInfoLayout::AddSeparator(this);
    if (CCNode* summary = CreateSummary(getViewSize().width))
        AddNode(summary);
}

CCNode* CAppCommentListView::CreateSummary(float width) {
    const float scale = vqAppInfoLayout::DesignScale();
    const float gap = 20 * scale;
    const float star = 20 * scale;
    CCLayerColor* summary = CCLayerColor::create(ccc4(255, 255, 255, 255));
    if (!summary)
        return nullptr;
    summary->ignoreAnchorPointForPosition(false);
    summary->setAnchorPoint(CCPointZero);
    std::string countText;
    FormatRscString(&countText, "@app_comment_count", std::max(0, info->count));
    CCNode* average = vqAppInfoLayout::CreateStars(info->AverageStars(), kStarFull, kStarLight, star);
    CCLabelTTF* count = CCLabelTTF::create(countText.c_str(), CLCBase::kControlFont, 25 * scale);
    const float rowHeight = star + gap;
    const float height = gap + std::max(star, count ? count->getContentSize().height : 0) + gap +
                         CAppDetailInfo::kMaxStars * rowHeight;
    summary->setContentSize(CCSize(width, height));
    float top = height - gap;
    if (average) {
        average->setAnchorPoint(ccp(0, 1));
        average->ignoreAnchorPointForPosition(false);
        average->setPosition(ccp(gap, top));
        summary->addChild(average);
    }
    if (count) {
        count->setColor(kDark);
        count->setAnchorPoint(ccp(0, 1));
        count->setPosition(ccp(gap + (average ? average->getContentSize().width : 0) + gap, top));
        summary->addChild(count);
    }
    top -= std::max(star, count ? count->getContentSize().height : 0) + gap;
    for (int row = 0; row < CAppDetailInfo::kMaxStars; ++row, top -= rowHeight) {
        CCNode* stars = vqAppInfoLayout::CreateStars(row, kStarLight, kStarDark, star);
        const float barX = gap + (stars ? stars->getContentSize().width : 0) + gap;
        const float barWidth = std::max(1.0f, width - barX - gap);
        const float barHeight = 8 * scale;
        if (stars) {
            stars->ignoreAnchorPointForPosition(false);
            stars->setAnchorPoint(ccp(0, 1));
            stars->setPosition(ccp(gap, top));
            summary->addChild(stars);
        }
        CCLayerColor* ground = CCLayerColor::create(kBarGround, barWidth, barHeight);
        const float share = info->LevelShare(CAppDetailInfo::kMaxStars - row);
        CCLayerColor* filled = CCLayerColor::create(kBarFill, barWidth * share, barHeight);
        for (CCLayerColor* bar : {ground, filled}) {
            if (!bar)
                continue;
            bar->setPosition(ccp(barX, top - (star + barHeight) / 2));
            summary->addChild(bar);
        }
    }
    return summary;
}

void CAppCommentListView::LoadPage(bool first) {
    if (!first && pageOnItsWay)
        return;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    if (first) {
        ++loadNumber;
        pageCounter = 0;
    }
    char path[160];
    std::snprintf(path, sizeof path, kPagePath, info->appId, pageCounter + 1);
    pageOnItsWay = client->PostForm(path, this, httpresponse_selector(CAppCommentListView::OnPageReply),
                                    Ticket(loadNumber));
}

void CAppCommentListView::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    if (userData != Ticket(loadNumber))
        return;
    pageOnItsWay = false;
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(CAppCommentListView::OnFailureClosed));
    if (!reply)
        return;
    if (pageCounter == 0)
        RemoveAssessments();
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    int added = 0;
    if (data) {
        for (vqJsonNode* node : *data) {
            if (added >= kMaxPerPage)
                break;
            if (!node || node->kind != vqJsonNode::kObject)
                continue;
            AddAssessment(node->value.object);
            ++added;
        }
    }
    shownTotal += added;
    if (shownTotal == 0)
        Track(vqAppInfoLayout::AddText(this, "@app_comment_none", kDark, Text::Own));
    EnableShowNext(added > 0);
    ++pageCounter;
    Relayout(0);
}

void CAppCommentListView::RemoveAssessments() {
    for (CCNode* node : assessmentNodes)
        RemoveNode(node);
    assessmentNodes.clear();
    shownTotal = 0;
}

void CAppCommentListView::Track(CCNode* node) {
    if (node)
        assessmentNodes.push_back(node);
}

void CAppCommentListView::AddAssessment(vqJson* item) {
    if (CCNode* line = vqAppInfoLayout::CreateSeparator(getViewSize().width)) {
        AddNode(line);
        Track(line);
    }
    const std::string title = Bounded(item->getString("title", ""));
    Track(vqAppInfoLayout::AddText(this, title.c_str(), kTitleColor, Text::Users));
    if (CCNode* author = CreateAuthorLine(item, getViewSize().width)) {
        AddNode(author);
        Track(author);
    }
    const std::string comment = Bounded(item->getString("comment", ""));
    Track(vqAppInfoLayout::AddText(this, comment.c_str(), kCommentColor, Text::Users));
}

CCNode* CAppCommentListView::CreateAuthorLine(vqJson* item, float width) {
    const float scale = vqAppInfoLayout::DesignScale();
    const int stars = std::clamp(item->getInt("score", 0) / 2, 0, CAppDetailInfo::kMaxStars);
    CCNode* starRow = vqAppInfoLayout::CreateStars(stars, kStarFull, kStarLight, 20 * scale);
    const float starsWidth = starRow ? starRow->getContentSize().width + 40 * scale : 0;
    char when[kVqDateTextSize] = "";
    vq_format_date(when, item->getInt64("in_time", 0) - kServerTimeOffset, kDateParts);
    // The user's name fills the "%s" as it becomes known; the rest is ours.
    std::string format = std::string("%s - ") + when;
    if (item->getInt("app_version", info->version) != info->version)
        format += std::string(", (") + GetRscString("@app_comment_oldversion", "") + ")";
    CLCText* line = CLCText::create();
    if (!line)
        return nullptr;
    line->InitText("", static_cast<float>(StdFontSize(30)), 0, kLineColor, std::max(1.0f, width - starsWidth));
    line->SetNickName(item->getInt("user_id", 0), false, format.c_str());
    line->Build();
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255));
    if (!row)
        return line;
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(CCPointZero);
    const float height = line->getContentSize().height;
    row->setContentSize(CCSize(width, height));
    line->setPosition(CCPointZero);
    row->addChild(line);
    if (starRow) {
        starRow->ignoreAnchorPointForPosition(false);
        starRow->setAnchorPoint(ccp(1, 0.5f));
        starRow->setPosition(ccp(width - 20 * scale, height / 2));
        row->addChild(starRow);
    }
    return row;
}

bool CAppCommentListView::OnListEvent(int id, void*, void*, void*) {
    if (id != kShowNext)
        return false;
    LoadPage(false);
    return true;
}

bool CAppCommentListView::OnHeaderEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventNotify)
        return false;
    OpenOwnAssessment();
    return true;
}

void CAppCommentListView::OpenOwnAssessment() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (ownOnItsWay || scoreBox || !client)
        return;
    char path[160];
    std::snprintf(path, sizeof path, kOwnPath, info->appId, info->version);
    ownOnItsWay = client->Request(path, this, httpresponse_selector(CAppCommentListView::OnOwnReply), nullptr);
    if (ownOnItsWay)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CAppCommentListView::OnOwnReply(int status, vqHttpResponse* response, void*) {
    ownOnItsWay = false;
    vqJson* reply =
        CheckHttpResult(status, response, 0, this, msgbox_selector(CAppCommentListView::OnFailureClosed));
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* data = reply->getObject("data", false);
    previous.stars = data ? std::clamp(data->getInt("score", 0) / 2, 0, CAppDetailInfo::kMaxStars) : 0;
    previous.title = Bounded(data ? data->getString("title", "") : "");
    previous.comment = Bounded(data ? data->getString("comment", "") : "");
    CEditScoreBox* box = CEditScoreBox::create();
    if (!box)
        return;
    scoreBox.reset(box);
    box->closeOnButton = false;
    box->InitScoreBox(previous.stars, nullptr, previous.comment.c_str());
    box->scoreText = previous.title;
    box->event.SetHandler(this, event_selector(CAppCommentListView::OnScoreBoxEvent), nullptr);
    box->Show();
}

bool CAppCommentListView::OnScoreBoxEvent(int id, void* p1, void*, void*) {
    if (id != CPopNode::kButtonEvent || !scoreBox)
        return true;
    if (static_cast<int>(reinterpret_cast<intptr_t>(p1)) != CPopNode::kButtonOk) {
        CloseScoreBox();
        return true;
    }
    Assessment mine{scoreBox->score, TextOf(scoreBox->scoreEdit), TextOf(scoreBox->commentEdit)};
    if (previous.stars > 0 && mine.stars == previous.stars && mine.title == previous.title &&
        mine.comment == previous.comment) {
        Refuse("@app_notitleandcomment", false);
        return true;
    }
    if (mine.stars <= 0) {
        Refuse("@app_noscore", true);
        return true;
    }
    if (mine.title.empty() && mine.comment.empty()) {
        Refuse("@app_notitleandcomment", false);
        return true;
    }
    Send(mine);
    return true;
}

void CAppCommentListView::Refuse(const char* key, bool exclamation) {
    GetDialogServices().ShowMsgBox(GetMsgString(key, ""), nullptr,
                                   kMsgBoxOk | (exclamation ? kMsgBoxExclamationIcon : 0), nullptr, nullptr);
}

void CAppCommentListView::Send(const Assessment& mine) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (assessOnItsWay || !client)
        return;
    vqHttpParams form;
    form.addInt("app_id", info->appId);
    form.add("app_version", std::to_string(info->version).c_str());
    form.addInt("score", mine.stars * 2);
    if (!mine.title.empty())
        form.add("title", mine.title.c_str());
    if (!mine.comment.empty())
        form.add("comment", mine.comment.c_str());
    assessOnItsWay =
        client->PostForm(kAssessPath, this, httpresponse_selector(CAppCommentListView::OnAssessReply), nullptr,
                         true, &form);
    if (assessOnItsWay)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CAppCommentListView::OnAssessReply(int status, vqHttpResponse* response, void*) {
    assessOnItsWay = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    CloseScoreBox();
    LoadPage(true);
}

void CAppCommentListView::CloseScoreBox() {
    if (!scoreBox)
        return;
    scoreBox->event.SetHandler(nullptr, nullptr, nullptr);
    scoreBox->Close();
    scoreBox.reset(nullptr);
}

void CAppCommentListView::OnFailureClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popToRootScene();
}
