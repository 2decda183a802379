#pragma once

#include "engine/core/CCObject.h"

class CRscInfo;
class vqHttpResponse;

// What the viewer does with a resource's past: its revision table, its audit log in the table's audit
// mode, and rolling the resource back to an older revision. The viewer owns one; its requests end with it.
class vqRscShowHistory : public cocos2d::CCObject {
public:
    static constexpr int kAppId = 1062;
    static constexpr int kMaxAuditEntries = 1000;

    static vqRscShowHistory* create();
    ~vqRscShowHistory() override;

    // Reads the stored revisions, then opens the table (the current version alone when none arrived).
    void OpenHistory(CRscInfo* record);
    // Asks for the audit log and opens it; says so when it is empty.
    void RequestAuditLog(CRscInfo* record);
    void OnAuditLogReply(int status, vqHttpResponse* response, void* userData);
    // Puts the older version back: the current state is stored as a revision first, then the older one is
    // sent as the resource; on success the current record becomes it. The screen asking is held until the
    // chain ends.
    static void Rollback(CRscInfo* older, CRscInfo* current, cocos2d::CCObject* screen);

private:
    vqRscShowHistory() = default;

    CRscInfo* auditRecord = nullptr;  // retained while its log is asked for
};
