/*
 * Holds one listed question, decides whether the viewer may manage it, and sends the requests that
 * act on it. ParseJson fills the fields, BuildCells makes the row from them, and the action
 * methods pass a request path to the shared Send helper together with the caller's reply target.
 * Sending leaves the question's own fields as they were; the owner applies a successful reply, for
 * instance through OnCollected or OnUncollected. The row's tag and FindIn both go by commId, which
 * links a late reply to its question again.
 */
#include "features/homework/wrongbook/older/CWrongInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"
#include "features/homework/wrongbook/older/vqWrongChoices.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"
#include "ui/widgets/content/CLCListView.h"

namespace {

// The user who owns the question or entered it as proxy may manage it. Anyone else needs a
// firstPowerZone of 0, or a positive one together with globalLobbyPower; a negative one refuses
// even with that power.
bool MayManage(const CWrongInfo& record, const vqWrongViewer& viewer) {
    // Absent ids are read as 0, so without the test for 0 a viewer with no id would match a
    // question that has no proxy user.
    if (viewer.userId != 0 && (viewer.userId == record.userId || viewer.userId == record.proxyUserId))
        return true;
    if (viewer.firstPowerZone < 0)
        return false;
    return viewer.globalLobbyPower || viewer.firstPowerZone == 0;
}

}  // namespace

CWrongInfo* CWrongInfo::create() {
    auto* record = new CWrongInfo();
    record->autorelease();
    return record;
}

bool CWrongInfo::ParseJson(vqJson* item, const vqWrongViewer& viewer) {
    if (!item)
        return false;
    commId = item->getInt("comm_id", 0);
    srcCommId = item->getInt("src_comm_id", 0);
    myId = item->getInt("my_id", 0);
    // A collection id of 0 stands for "not collected", so the flag follows from myId and has to
    // change together with it.
    collected = myId != 0;
    inTime = vq_sub_local_offset(item->getInt64("in_time", 0));
    userId = item->getInt("user_id", 0);
    proxyUserId = item->getInt("proxy_user_id", 0);
    classId = item->getInt("class_id", 0);
    schoolId = item->getInt("school_id", 0);
    course = item->getInt("course", 0);
    state = item->getInt("ext_state", kNotHandled);
    cntCollect = item->getInt("cnt_collect", 0);
    reasonType = item->getInt("common_type", 0);
    cntComment = item->getInt("cnt_comment", 0);
    content = item->getString("content", "");
    contentExt = item->getString("content_ext", "");
    // Comes after the id fields are read, because MayManage compares the viewer with userId and
    // proxyUserId of this record.
    canManage = MayManage(*this, viewer);
    return true;
}

CWrongInfo* CWrongInfo::FindIn(cocos2d::CCArray* records, int commId) {
    // A null array ends the loop at once and gives null, like an id that is not listed.
    for (unsigned i = 0; records && i < records->count(); ++i) {
        auto* record = static_cast<CWrongInfo*>(records->objectAtIndex(i));
        if (record->commId == commId)
            return record;
    }
    return nullptr;
}

const char* CWrongInfo::StateTextKey(int state) {
    switch (state) {
        case kNotHandled:
            return "wrong_new_status_nothandle";
        case kHandled:
            return "wrong_new_status_handled";
        case kHelpWanted:
            return "wrong_new_status_help";
        default:
            return "wrong_new_type_other";
    }
}

const char* CWrongInfo::ReasonTextKey(int reasonType) {
    static const char* const kKeys[] = {"wrong_new_type_other",      "wrong_new_type_careless",
                                        "wrong_new_type_understand", "wrong_new_type_concept",
                                        "wrong_new_type_unable",     "wrong_new_type_calc"};
    // The key's position is the reason's number, so 3 gives "wrong_new_type_concept"; 0, 6 or a
    // negative number falls back to "other" and never indexes outside the table.
    return reasonType >= 1 && reasonType <= 5 ? kKeys[reasonType] : kKeys[0];
}

bool CWrongInfo::BuildCells(CLCListView* list, int index, bool showOwner,
                            const vqOlderWrongCell::Handlers& handlers) const {
    // A null list leaves the cell null too, so both failures leave through the same check.
    cocos2d::CCNode* cell =
        list ? vqOlderWrongCell::Create(*this, list->GetViewSize().width, showOwner, handlers) : nullptr;
    if (!cell)
        return false;
    // The row is found again by its question when that question changes.
    cell->setTag(commId);
    return list->AddItem(cell, index);
}

namespace {

bool Send(const std::string& path, const CWrongInfo::ReplyTo& reply) {
    return vqOlderWrongRequests::Get(path, reply.target, reply.callback, reply.userData);
}

}  // namespace

bool CWrongInfo::SetState(int newState, const ReplyTo& reply) const {
    return Send(vqOlderWrongRequests::StatePath(*this, newState), reply);
}

bool CWrongInfo::SetReasonType(int type, const ReplyTo& reply) const {
    return Send(vqOlderWrongRequests::ReasonPath(*this, type), reply);
}

bool CWrongInfo::SetCourse(int newCourse, const ReplyTo& reply) const {
    // The name lookup runs first, so a subject without a name returns false before any request is
    // made.
    return !vqWrongChoices::CourseName(newCourse).empty() &&
           Send(vqOlderWrongRequests::CoursePath(*this, newCourse), reply);
}

bool CWrongInfo::Collect(const ReplyTo& reply) const {
    return Send(vqOlderWrongRequests::CollectPath(*this), reply);
}

bool CWrongInfo::CopyToClass(int toClassId, int currentUserId, const ReplyTo& reply) const {
    return vqOlderWrongRequests::CopyToClass(*this, toClassId, currentUserId, reply.target, reply.callback,
                                             reply.userData);
}

bool CWrongInfo::Delete(const ReplyTo& reply) const {
    return Send(vqOlderWrongRequests::DeletePath(*this), reply);
}

bool CWrongInfo::LoadComments(const ReplyTo& reply) const {
    // commentPage counts from 0 and the request from 1: with page 0 shown, page 1 is already the
    // first one on the server's side, so the reply's owner has to set commentPage to match.
    return Send(vqOlderWrongRequests::CommentsPath(*this, commentPage + 1), reply);
}

bool CWrongInfo::SendComment(const std::string& text, const ReplyTo& reply) const {
    return !text.empty() &&
           vqOlderWrongRequests::SendComment(*this, text, reply.target, reply.callback, reply.userData);
}

bool CWrongInfo::DeleteReply(int replyId, const ReplyTo& reply) const {
    // Ids of 0 or below are refused here, without a request.
    return replyId > 0 && Send(vqOlderWrongRequests::DeleteReplyPath(*this, replyId), reply);
}

bool CWrongInfo::LoadExplanations(int page, const ReplyTo& reply) {
    const std::string path = vqOlderWrongRequests::ExplanationsPath(*this, page);
    const bool sent = page == 1
                          ? vqHWServerRequests::GetQuietly(path, reply.target, reply.callback, reply.userData)
                          : Send(path, reply);
    // The page is recorded only once its request is out, so a failed send leaves resolves
    // unchanged.
    if (sent)
        resolves.AskedFor(page);
    return sent;
}

void CWrongInfo::ShowExplanations(bool show) {
    show ? resolves.Show() : resolves.Hide();
}

bool CWrongInfo::GradeExplanation(int extId, int score, const ReplyTo& reply) const {
    return Send(vqOlderWrongRequests::GradeExplanationPath(extId, score), reply);
}

bool CWrongInfo::RemoveExplanation(int extId, const ReplyTo& reply) const {
    return Send(vqOlderWrongRequests::RemoveExplanationPath(extId), reply);
}

void CWrongInfo::OnCollected(int collectionId) {
    collected = true;
    myId = collectionId;
    ++cntCollect;
}

// Clearing srcCommId also moves later requests: with commId 50 and srcCommId 20, TargetId() goes
// from 20 to 50.
void CWrongInfo::OnUncollected() {
    collected = false;
    srcCommId = 0;
    myId = 0;
}
