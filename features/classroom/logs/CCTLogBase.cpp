#include "features/classroom/logs/CCTLogBase.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTLogProblem.h"

#include <memory>

namespace {

// The kinds the service lists, in the order their bits are looked at.
CCTLogBase* NewListedKind(int tag) {
    if (tag & CCTLogBase::kCopyScreen)
        return CCTLogCopyScreen::create();
    if (tag & CCTLogBase::kRedFlower)
        return CCTLogRedFlower::create();
    if (tag & CCTLogBase::kProblem)
        return CCTLogProblem::create();
    if (tag & CCTLogBase::kShake)
        return CCTLogShake::create();
    if (tag & CCTLogBase::kRush)
        return CCTLogRush::create();
    return nullptr;
}

}  // namespace

CCTLogBase* CCTLogBase::CreateFromJson(vqJson* json) {
    if (json == nullptr)
        return nullptr;
    CCTLogBase* record = NewListedKind(json->getInt("tag", 0));
    if (record == nullptr || !record->ReadJson(json))
        return nullptr;
    return record;
}

bool CCTLogBase::ReadKindJson(vqJson* /*kind*/) {
    return true;
}

bool CCTLogBase::WriteKindJson(vqJson* /*out*/) {
    return true;
}

bool CCTLogBase::ReadJson(vqJson* json) {
    talentId = json->getInt("talent_id", 0);
    int64_t time = json->getInt64("in_time", 0);
    inTime = time == 0 ? 0 : vq_sub_local_offset(time);
    userId = json->getInt("user_id", 0);
    classId = json->getInt("class_id", 0);
    schoolId = json->getInt("school_id", 0);
    area = json->getInt("area", 0);
    tag = json->getInt("tag", 0);
    type = json->getInt("type", 0);
    proxyUserId = json->getInt("proxy_user_id", 0);
    if (userId == 0)
        return false;
    std::unique_ptr<vqJson> kind(new vqJson());
    if (!kind->parse(json->getString("title", "")) || kind->getArray(nullptr) != nullptr)
        kind.reset(new vqJson());
    return ReadKindJson(kind.get());
}

bool CCTLogBase::WriteJson(vqJson* out) {
    out->setInt("user_id", userId);
    if (classId != 0)
        out->setInt("class_id", classId);
    out->setInt("tag", tag);
    if (type != 0)
        out->setInt("type", type);
    if (proxyUserId != 0)
        out->setInt("proxy_user_id", proxyUserId);
    std::string title;
    if (!WriteKindText(&title))
        return false;
    out->setStdString("title", title);
    return true;
}

bool CCTLogBase::WriteKindText(std::string* out) {
    std::unique_ptr<vqJson> kind(new vqJson());
    if (!WriteKindJson(kind.get()))
        return false;
    out->clear();
    if (!kind->toString(out))
        *out = "{}";
    return true;
}

void CCTLogBase::GetTitle(std::string* out) {
    *out = "unknown";
}

bool CCTLogBase::AddUploadFiles(CUploadFiles* /*batch*/) {
    return true;
}

void CCTLogBase::GetSuccessMsg(std::string* out) {
    out->clear();
}
