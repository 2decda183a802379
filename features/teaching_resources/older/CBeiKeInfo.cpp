/*
 * Turns taps on a resource's centre row into openings and keeps its top mark and rating drawn. The
 * tap handlers only note what was asked for, in clickedKind, select_requested and runPending, and
 * then call LoadAndOpen; OpenDetail reads these fields to choose between handing the resource
 * back, the class choice, a preview and the viewer. The viewer receives its input through global
 * parameters. Pinning runs apart from this: a request goes out, and only its successful reply
 * flips is_top and redraws the row.
 */
#include "features/teaching_resources/older/CBeiKeInfo.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/teaching_resources/older/vqBeiKeCentreRow.h"
#include "features/teaching_resources/older/vqBeiKeClassChoice.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kRatingTag = 7302;
constexpr const char* kTopImage = "images/ico/top.png";
constexpr const char* kViewerParams[] = {"RscInfo", "RscShowType", "RscShowIsEnd"};

float RatingHeight() {
    return 0.8f * StdFontSize(25);
}

// The stars, or the "none" text of a resource nobody rated yet.
CCNode* Stars(int sum, int count) {
    if (count == 0)
        return CCLabelTTF::create(GetRscString("@btntxt_common_none", ""), CLCBase::kControlFont,
                                  RatingHeight());
    // The cast comes before the division, so the average keeps its fraction: a sum of 45 over 5
    // ratings gives 9, halved to 4.5 stars. The test above keeps a count of 0 out of the division.
    return CreateStarRatingNode(static_cast<float>(sum) / count * 0.5f, RatingHeight());
}

// The list passes the row number inside the pointer value itself, so the pointer must not be
// dereferenced.
int RowOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

}  // namespace

// A screen this client does not have yet: the tap says so instead of doing nothing.
void TellNotReady() {
    GetDialogServices().ShowMsgBox(GetRscString("@rsc_viewer_not_ready", ""), nullptr, kMsgBoxOk, nullptr,
                                   nullptr);
}

// The record is autoreleased: a caller that keeps it must retain it.
CBeiKeInfo* CBeiKeInfo::create() {
    auto* info = new CBeiKeInfo();
    info->autorelease();
    return info;
}

bool CBeiKeInfo::AddToCenterList(bool selectMode, bool useMode, int rowTag, int ordinal) {
    return vqBeiKeCentreRow(this).Append(selectMode, useMode, rowTag, ordinal);
}

void CBeiKeInfo::OnProblemReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    content = reply->getString("msg", "");
    content_loaded = true;
    NormalizeContent();
    OpenDetail();
}

bool CBeiKeInfo::OpenDetail() {
    // Handing back wins over use in class, and both win over a tapped kind. The flags are cleared
    // before acting, so that one request is not answered again at the next opening.
    if (select_requested) {
        select_requested = false;
        runPending = false;
        HandBack();
        return true;
    }
    if (runPending) {
        runPending = false;
        return vqBeiKeClassChoice::Show(this);
    }
    return clickedKind == 0 ? OpenShow(0) : OpenClickedKind();
}

// True when something was shown: kViewer still needs the viewer opened for this one kind,
// kPreviewed means the preview is already up, and any other answer counts as not opened.
bool CBeiKeInfo::OpenClickedKind() {
    const KindOpening opening = PreviewKindDocument(clickedKind);
    return opening == KindOpening::kViewer ? OpenShow(clickedKind) : opening == KindOpening::kPreviewed;
}

bool CBeiKeInfo::OpenShow(int showType) {
    removed = false;
    changed = false;
    // The parameters are set before the push, so that the screen finds them while it is made. If
    // no screen could be pushed they are removed again, which keeps a pointer to this record from
    // staying behind; after a successful push they are left in place.
    SetGlobalParam(kViewerParams[0], this);
    SetGlobalParam(kViewerParams[1], GlobalParamInt(showType != 0 ? showType : defaultShowType));
    SetGlobalParam(kViewerParams[2], GlobalParamInt(isLast ? 1 : 0));
    if (!PushOlderRscScreen(vqOlderRscScreens::Get().resourceViewer)) {
        for (const char* name : kViewerParams)
            RemoveGlobalParam(name);
        TellNotReady();
        return false;
    }
    // Taken only once the viewer is up: the collect state as it was before the user could change
    // it there.
    collect_before_show = is_collect;
    return true;
}

void CBeiKeInfo::ToggleTop() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    // The request carries the wanted state, not the present one: a pinned resource sends is_top=0.
    // The field itself stays as it is until OnToggleTopReply.
    const std::string url = "/rest/hwtemplate/top.ashx?template_id=" + std::to_string(template_id) +
                            "&is_top=" + (is_top ? "0" : "1");
    if (client->Request(url.c_str(), this, httpresponse_selector(CBeiKeInfo::OnToggleTopReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CBeiKeInfo::OnToggleTopReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply without "result" reads as -1 and so counts as a failure; the mark then keeps its old
    // state.
    if (!reply || reply->getInt("result", -1) != 0)
        return;
    is_top = !is_top;
    RedrawTopMark();
}

void CBeiKeInfo::RedrawTopMark() {
    // Only a row whose author list already shows a label gets a new one; the list has to be built
    // again for the new sprite to take its place.
    if (authorList && authorList->backgroundSprite) {
        authorList->SetBackgroundSprite(vqBeiKeCentreRow::CreateTopLabel(is_top), false, false);
        authorList->Build();
    }
    // The rating changes its width with the top picture, so it is placed anew before the list lays
    // out its rows.
    PlaceRating();
    if (listView)
        listView->Relayout(0);
}

CCNode* CBeiKeInfo::CreateRatingSprite() const {
    CCNode* stars = Stars(sum_score, cnt_score);
    if (!is_top || !stars)
        return stars;
    CCSprite* top = CCSprite::create(kTopImage);
    if (!top)
        return stars;
    // With stars 20 high the picture gets a side of 30; one that is 60 high is scaled by 0.5, and
    // the stars sit at y = (30 - 20) / 2 = 5. The side also serves as the picture's width in the
    // layer, which suits a square picture. The lower bound of 1 avoids a division by zero.
    const float side = 1.5f * stars->getContentSize().height;
    top->setScale(side / std::max(1.0f, top->getContentSize().height));
    top->setAnchorPoint(CCPoint(0, 0));
    const float gap = RatingHeight();
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(side + gap + stars->getContentSize().width, side));
    layer->addChild(top);
    stars->setAnchorPoint(CCPoint(0, 0));
    stars->setPosition(CCPoint(side + gap, (side - stars->getContentSize().height) / 2));
    layer->addChild(stars);
    return layer;
}

void CBeiKeInfo::PlaceRating() {
    if (!kindList)
        return;
    // The old rating is found by its tag and removed first, so repeated calls do not stack ratings
    // on top of each other.
    kindList->removeChildByTag(kRatingTag);
    CCNode* rating = CreateRatingSprite();
    if (!rating)
        return;
    rating->setAnchorPoint(CCPoint(0, 0));
    // A pinned resource's rating is a CCLayer, which by default ignores its anchor point when
    // positioned; this makes it behave like the plain stars.
    rating->ignoreAnchorPointForPosition(false);
    // Right-aligned with a margin of one star, so that the last star is never cut.
    const float margin = RatingHeight();
    // In a list 400 wide, a rating of 120 with a margin of 20 starts at x = 260. One too wide for
    // the list starts at 0 rather than left of it.
    rating->setPosition(CCPoint(
        std::max(0.0f, kindList->getContentSize().width - rating->getContentSize().width - margin), 0));
    rating->setTag(kRatingTag);
    kindList->addChild(rating);
}

bool CBeiKeInfo::OnKindClicked(int id, void* p1, void*, void* list) {
    if (id != vqEvents::kClicked)
        return false;
    // The kind must be stored before LoadAndOpen, because OpenDetail decides by it; clearing
    // select_requested makes the tap open the resource instead of handing it back.
    clickedKind = vqBeiKeCentreRow::KindAt(static_cast<CLCClickList*>(list), RowOf(p1));
    select_requested = false;
    LoadAndOpen();
    return true;
}

bool CBeiKeInfo::OnWholeTapped(int id, void*, void*, void*) {
    // The controls that stand for the whole resource report a tap under different ids, so three
    // are accepted.
    if (id != CLCBase::kEventImageTouch && id != CLCBase::kEventItemTouch && id != vqEvents::kClicked)
        return false;
    // Kind 0 sends OpenDetail to OpenShow(0), which falls back on defaultShowType.
    clickedKind = 0;
    select_requested = false;
    LoadAndOpen();
    return true;
}

bool CBeiKeInfo::OnUseEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // With this flag OpenDetail shows the class choice and does not look at clickedKind.
    runPending = true;
    LoadAndOpen();
    return true;
}

bool CBeiKeInfo::OnAuthorRowEvent(int id, void* p1, void*, void*) {
    // The author list reports two things: a notify event switches the top mark, while a click on a
    // row names the user whose page opens.
    if (id == CLCBase::kEventNotify) {
        ToggleTop();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    OpenUserCentre(vqBeiKeCentreRow::UserAt(authorList, RowOf(p1)));
    return true;
}

bool CBeiKeInfo::OpenUserCentre(int userId) {
    // The factory is looked up only when the screen is to be made; without one the result is null,
    // and the push has no screen to show.
    return PushUserScreen(userId, [] {
        const vqOlderRscScreens::Factory& centre = vqOlderRscScreens::Get().centre;
        return centre ? centre() : nullptr;
    });
}
