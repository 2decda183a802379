#pragma once

#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrUserInfo.h"
#include "features/classmgr/records/vqRecordList.h"

#include <cstdint>

class vqHttpResponse;
class vqJson;

// One application to join a class.
class CClassMgrApplyInfo : public cocos2d::CCObject {
public:
    // States of an application; others count as expired.
    static constexpr int kWaiting = 0;
    static constexpr int kApproved = 1;
    static constexpr int kRejected = 2;

    static CClassMgrApplyInfo* create(vqJson* json);
    bool ParseJson(vqJson* json);

    int m_nApplicantId = 0;
    int m_nZoneId = 0;
    int m_nSourceClassId = 0;
    // 0 when the reply gave none that fits: such an application cannot be decided on.
    int m_nApplyId = 0;
    // Read as 64 bits: times after 2038 stay positive.
    int64_t m_nApplyTime = 0;
    int m_nApplicantRole = 0;
    int m_nState = 0;
    cocos2d::CCNode* m_pCell = nullptr;  // not owned
};

// A teacher, usually the signed-in user, with the classes and join applications of class management.
class CClassMgrTeacherInfo : public CClassMgrUserInfo {
public:
    static CClassMgrTeacherInfo* create(vqJson* json);
    void Clear();

    void RequestClassList(const vqClassMgrCaller& caller);
    // A failed list shows its failure (the server's message or the network's).
    void RequestApplyList(const vqClassMgrCaller& caller);
    // The teacher's decision on one application; the caller hears the apply id as its value. A refusal
    // shows the server's message. False when nothing was sent (no client, or no valid apply id).
    bool RequestApproveApply(int applyId, const vqClassMgrCaller& caller);
    bool RequestRejectApply(int applyId, const vqClassMgrCaller& caller);
    // How many join requests wait for the teacher (pupils' and teachers'); 0 when the reply failed.
    void RequestApplyStat(const vqClassMgrCaller& caller);
    // Files a class in teacher class order (grade, then the grade's class order); false for one listed.
    bool InsertClass(CClassMgrClassInfo* classInfo);

    vqRecordList<CClassMgrClassInfo> m_classes;
    vqRecordList<CClassMgrApplyInfo> m_applications;
    int m_nWaitingApplies = 0;

private:
    void OnClassListReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyListReply(int status, vqHttpResponse* response, void* userData);
    void OnApplyStatReply(int status, vqHttpResponse* response, void* userData);
    void OnDecisionReply(int status, vqHttpResponse* response, void* userData);
    bool PostDecision(const char* path, int applyId, const vqClassMgrCaller& caller);
};
