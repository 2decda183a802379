#include "features/homework/wrongbook/older/CWrongInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"

namespace {

bool MayManage(const CWrongInfo& record, const vqWrongViewer& viewer) {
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
    canManage = MayManage(*this, viewer);
    return true;
}

CWrongInfo* CWrongInfo::FindIn(cocos2d::CCArray* records, int commId) {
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
    return reasonType >= 1 && reasonType <= 5 ? kKeys[reasonType] : kKeys[0];
}

void CWrongInfo::OnCollected(int collectionId) {
    collected = true;
    myId = collectionId;
    ++cntCollect;
}

void CWrongInfo::OnUncollected() {
    collected = false;
    srcCommId = 0;
    myId = 0;
}
