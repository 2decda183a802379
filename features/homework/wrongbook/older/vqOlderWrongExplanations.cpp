/*
 * Runs the explanations under the listed questions: loading their pages, folding them, adding,
 * rating and removing. A request is remembered under a serial number in pending, the number
 * travels as user data, and the reply handler takes the entry out again before it does anything
 * else. Questions are found by their id and explanations by extId through OwnerOf, afresh after
 * each wait for a reply or a message box, so no pointer to a record is held meanwhile. Results go
 * into the record, and the changed callback redraws the row.
 */
#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/CWrongResolveNew.h"
#include "features/homework/wrongbook/older/vqWrongResolveCells.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* userData) {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData));
}

void Tell(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

vqOlderWrongExplanations::vqOlderWrongExplanations(CCArray* records, const vqWrongViewer& viewer,
                                                   std::function<void(int commId)> changed)
    : records(records), viewer(viewer), changed(std::move(changed)) {}

void vqOlderWrongExplanations::Detach() {
    records = nullptr;
    changed = nullptr;
}

// Serials count upwards, so two requests about the same question stay apart.
int vqOlderWrongExplanations::Remember(const Pending& request) {
    const int serial = nextSerial++;
    pending[serial] = request;
    return serial;
}

// Removes the entry it finds, so a second reply with the same serial is ignored. For an unknown
// serial the request is left untouched.
bool vqOlderWrongExplanations::Take(void* userData, Pending* request) {
    auto found = pending.find(FromUserData(userData));
    if (found == pending.end())
        return false;
    *request = found->second;
    pending.erase(found);
    return true;
}

bool vqOlderWrongExplanations::MayAdd(const CWrongInfo& record, const vqWrongViewer& viewer) {
    // Zone 0 means no school here and must not match a record whose schoolId is 0 too. A viewer
    // who fails this test, even just because help is wanted, may still add through
    // bookModulePower.
    if (!viewer.IsPupilOrParent() && viewer.schoolZoneId != 0 && viewer.schoolZoneId == record.schoolId &&
        record.state != CWrongInfo::kHelpWanted)
        return true;
    return viewer.bookModulePower;
}

bool vqOlderWrongExplanations::Load(CWrongInfo* record, int page) {
    // Remembered before sending, because the serial has to go into the request; if nothing is sent
    // the entry is taken back, as no reply would ever clear it.
    const int serial = Remember({record->commId, page, 0, 0});
    // First pages are read for every listed question at once, in the background; later ones on a tap.
    if (record->LoadExplanations(
            page, {this, httpresponse_selector(vqOlderWrongExplanations::OnListReply), AsUserData(serial)}))
        return true;
    pending.erase(serial);
    return false;
}

void vqOlderWrongExplanations::OnListReply(int status, vqHttpResponse* response, void* userData) {
    Pending request;
    if (!Take(userData, &request))
        return;
    // Twenty questions ask for their first page at once: a failure is not told twenty times.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, request.page > 1, 0);
    CWrongInfo* record = reply ? CWrongInfo::FindIn(records, request.commId) : nullptr;
    if (!record)
        return;
    record->resolves.ReadPage(reply, request.page);
    if (changed)
        changed(record->commId);
}

bool vqOlderWrongExplanations::OnButtonEvent(int id, void*, void*, void* userData) {
    int commId = 0;
    vqWrongResolveCells::Button button = vqWrongResolveCells::kToggle;
    vqWrongResolveCells::ReadButtonUserData(userData, &commId, &button);
    CWrongInfo* record = CWrongInfo::FindIn(records, commId);
    if (id != CLCButton::kEventClicked || !record)
        return false;
    vqWrongResolves& resolves = record->resolves;
    // Folding and showing more of what is already loaded change the record alone, so they fall
    // through to the redraw at the end.
    if (button == vqWrongResolveCells::kToggle) {
        record->ShowExplanations(!resolves.Expanded());
    } else if (button == vqWrongResolveCells::kMore) {
        // With a page still to fetch, the redraw is left to OnListReply. The event counts as
        // handled whether or not the request went out: the result of Load is discarded by the
        // comma.
        if (resolves.MoreNeedsPage())
            return Load(record, resolves.LastPage() + 1), true;
        record->ShowExplanations(true);
    } else {
        OpenNewExplanation(record);
        return true;
    }
    if (changed)
        changed(commId);
    return true;
}

void vqOlderWrongExplanations::OpenNewExplanation(CWrongInfo* record) {
    // The rights are taken from the current viewer at the moment of the tap, not from the viewer
    // member.
    if (!MayAdd(*record, vqWrongViewer::Current())) {
        Tell("@wrong_resolve_addprivilege");
        return;
    }
    // The screen is given the number following the present total, 4 when there are 3 explanations,
    // and this object as its last argument. If it cannot be made, no scene is pushed.
    if (CWrongResolveNew* screen = CWrongResolveNew::create(*record, record->resolves.Total() + 1, this))
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
}

void vqOlderWrongExplanations::Reload(int commId) {
    CWrongInfo* record = CWrongInfo::FindIn(records, commId);
    if (!record)
        return;
    // The pages read so far are reset before page 1 is asked for again.
    record->resolves.Restart();
    Load(record, 1);
}

CWrongInfo* vqOlderWrongExplanations::OwnerOf(int extId, CWrongResolve** explanation) const {
    // Searches question by question. After Detach records is null, which the loop condition
    // checks, so the search ends at once with null and the explanation pointer stays as it was.
    for (unsigned i = 0; records && i < records->count(); ++i) {
        auto* record = static_cast<CWrongInfo*>(records->objectAtIndex(i));
        if (CWrongResolve* found = record->resolves.Find(extId)) {
            *explanation = found;
            return record;
        }
    }
    return nullptr;
}

bool vqOlderWrongExplanations::OnBarEvent(int id, void* p1, void*, void* userData) {
    CWrongResolve* explanation = nullptr;
    // The user data of these bars is the explanation's extId, not the question's id.
    CWrongInfo* record = OwnerOf(FromUserData(userData), &explanation);
    if (!record)
        return false;
    switch (id) {
        case CLCInteraction::kEventScoreTapped: {
            bool showStars = false;
            OnScoreTapped(record, *explanation, &showStars);
            // True only when the viewer may still rate; if a message was shown instead, the result
            // is false.
            return showStars;
        }
        case CLCInteraction::kEventStarsChosen: {
            const int stars = FromUserData(p1);
            // The right to rate and the missing score are checked again here, since the
            // explanation may have got a score after the stars were shown.
            if (stars < 1 || stars > 5 || explanation->HasScore() ||
                !vqWrongResolveCells::MayRate(*record, viewer))
                return false;
            // Stars count double as a score: 4 stars are sent and remembered as 8, so scores run
            // from 2 to 10.
            const int serial = Remember({record->commId, 0, explanation->extId, stars * 2});
            record->GradeExplanation(
                explanation->extId, stars * 2,
                {this, httpresponse_selector(vqOlderWrongExplanations::OnGradeReply), AsUserData(serial)});
            return true;
        }
        case CLCInteraction::kEventDeleteTapped:
            if (!vqWrongResolveCells::MayDelete(*record, *explanation, viewer))
                return false;
            // The box's answer names only a button, so the explanation it is about is remembered
            // here.
            askedExtId = explanation->extId;
            GetDialogServices().ShowMessageBoxFor(
                "@wrong_resolve_delete",
                {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
                msgbox_selector(vqOlderWrongExplanations::OnRemoveAnswer));
            return true;
        default:
            return false;
    }
}

void vqOlderWrongExplanations::OnScoreTapped(CWrongInfo* record, const CWrongResolve& explanation,
                                             bool* showStars) {
    // The right to rate is tested first, so a viewer without it hears that reason even when a
    // score exists.
    if (!vqWrongResolveCells::MayRate(*record, viewer))
        Tell("@wrong_resolve_cannotscore");
    else if (explanation.HasScore())
        Tell("@wrong_resolve_havescore");
    else
        *showStars = true;
}

void vqOlderWrongExplanations::OnGradeReply(int status, vqHttpResponse* response, void* userData) {
    Pending request;
    // Take stands first so that a failed reply also clears its entry.
    if (!Take(userData, &request) || !CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    CWrongResolve* explanation = nullptr;
    CWrongInfo* record = OwnerOf(request.extId, &explanation);
    if (!record)
        return;
    // The score comes from the remembered request; the reply serves only as confirmation.
    explanation->score = request.score;
    if (changed)
        changed(record->commId);
}

void vqOlderWrongExplanations::OnRemoveAnswer(int, int buttonId, void*, void*) {
    CWrongResolve* explanation = nullptr;
    CWrongInfo* record = buttonId == vqAnswers::kOk ? OwnerOf(askedExtId, &explanation) : nullptr;
    if (!record)
        return;
    // The question's id is remembered along with the explanation's, because Reload needs the
    // question after the explanation is gone.
    const int serial = Remember({record->commId, 0, explanation->extId, 0});
    record->RemoveExplanation(
        explanation->extId,
        {this, httpresponse_selector(vqOlderWrongExplanations::OnRemoveReply), AsUserData(serial)});
}

void vqOlderWrongExplanations::OnRemoveReply(int status, vqHttpResponse* response, void* userData) {
    Pending request;
    // The list is read anew from page 1, not patched, as a removal shifts the later explanations
    // between pages.
    if (Take(userData, &request) && CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        Reload(request.commId);
}
