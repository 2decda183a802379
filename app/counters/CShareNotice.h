#pragma once

#include "app/counters/vqCounterFile.h"
#include "app/public/vqMomentsNoticeCounts.h"
#include "runtime/CReminderObject.h"

#include <string>

// Moment-feed notices: new shares, likes, comments and replies of the user's posts, kept in
// "sharenotice.json", and the "other" count the client update raises.
class CShareNotice : public CReminderObject, public vqMomentsNoticeCounts {
public:
    int GetCount() override { return m_nOther + GetInteractionCount(); }
    void Reset() override;

    // Always true; a missing or unreadable file leaves the counts at 0.
    bool Load(const std::string& shareDir);
    // Forgets what it counted, its file untouched: the session ended, and the next one loads its own.
    void Forget();
    // Type 0 a new share, 1 a like, 2 a comment, 3 a reply, anything else an "other" notice that no count
    // shows. False for a notice of the signed-in user. A like repeated by the same sender for the same
    // object counts once, as it does after a reload.
    bool AddNotice(int senderId, int type, int sourceUserId, int objectId);
    void ClearNewShare() override;
    void ClearInteractions() override;
    int GetLikeCount() const override { return m_nGood; }
    int GetCommentCount() const override { return m_nComment; }
    int GetReplyCount() const override { return m_nReply; }
    int GetInteractionCount() const { return m_nReply + m_nComment + m_nGood + m_nNewShare; }
    int GetOtherCount() const { return m_nOther; }
    void ClearOther() { m_nOther = 0; }
    void RaiseOther() { ++m_nOther; }

private:
    vqCounterFile m_file;
    int m_nNewShare = 0;
    int m_nGood = 0;
    int m_nComment = 0;
    int m_nReply = 0;
    int m_nOther = 0;
};
