#include "app/counters/CShareNotice.h"

#include "app/AppDelegateBase.h"
#include "engine/core/CCCommon.h"

#include <cstdio>

namespace {

constexpr int kNewShare = 0;
constexpr int kLike = 1;
constexpr int kComment = 2;
constexpr int kReply = 3;

const char* GroupOf(int type) {
    switch (type) {
        case kLike:
            return "good";
        case kComment:
            return "comment";
        case kReply:
            return "reply";
        default:
            return "other";
    }
}

// The sum of the members named "<sender>_<source>_<object>".
int SumOfNotices(vqJson* group) {
    int sum = 0;
    for (int i = 0; group && group->getNodeAt(i); ++i) {
        vqJsonNode* member = group->getNodeAt(i);
        int a = 0, b = 0, c = 0, length = 0;
        if (member->key && std::sscanf(member->key, "%d_%d_%d%n", &a, &b, &c, &length) == 3 &&
            member->key[length] == '\0')
            sum += static_cast<int>(member->getNumberAsInt64());
    }
    return sum;
}

int SignedInUserId() {
    AppDelegateBase* app = GetAppDelegateBase();
    CUserLoginInfo* user = app ? app->GetLoginUserInfo() : nullptr;
    return user ? user->m_nUserID : 0;
}

}  // namespace

bool CShareNotice::Load(const std::string& shareDir) {
    m_nNewShare = m_nGood = m_nComment = m_nReply = 0;
    if (!m_file.Load(shareDir + "sharenotice.json"))
        return true;
    vqJson& document = m_file.Document();
    m_nNewShare = document.getInt("newshare", 0);
    m_nGood = SumOfNotices(document.getObject("good", false));
    m_nComment = SumOfNotices(document.getObject("comment", false));
    m_nReply = SumOfNotices(document.getObject("reply", false));
    return true;
}

void CShareNotice::Forget() {
    m_file = vqCounterFile();
    m_nNewShare = m_nGood = m_nComment = m_nReply = m_nOther = 0;
}

bool CShareNotice::AddNotice(int senderId, int type, int sourceUserId, int objectId) {
    if (senderId == SignedInUserId())
        return false;
    vqJson& document = m_file.Document();
    if (type == kNewShare) {
        document.setInt("newshare", ++m_nNewShare);
    } else {
        vqJson* group = document.getObject(GroupOf(type), true);
        char key[48];
        std::snprintf(key, sizeof key, "%d_%d_%d", senderId, sourceUserId, objectId);
        int before = group->getInt(key, 0);
        int after = type == kLike ? 1 : before + 1;
        group->setInt(key, after);
        int added = after - before;
        if (type == kLike)
            m_nGood += added;
        else if (type == kComment)
            m_nComment += added;
        else if (type == kReply)
            m_nReply += added;
    }
    cocos2d::CCLogDetail("cnNewGood: %d, cnNewComment: %d, cnNewReply: %d", m_nGood, m_nComment, m_nReply);
    m_file.Save();
    return true;
}

void CShareNotice::Reset() {
    m_nNewShare = m_nGood = m_nComment = m_nReply = 0;
    m_file.Clear();
}

void CShareNotice::ClearNewShare() {
    if (m_nNewShare == 0)
        return;
    m_nNewShare = 0;
    m_file.Document().setInt("newshare", 0);
    m_file.Save();
}

void CShareNotice::ClearInteractions() {
    bool changed = false;
    for (auto [count, group] :
         {std::pair<int*, const char*>{&m_nGood, "good"}, {&m_nComment, "comment"}, {&m_nReply, "reply"}}) {
        if (*count == 0)
            continue;
        *count = 0;
        m_file.Document().remove(group, true);
        changed = true;
    }
    if (changed)
        m_file.Save();
}
