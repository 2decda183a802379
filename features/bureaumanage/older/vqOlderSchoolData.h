#pragma once

#include "app/public/vqCallBackParam.h"

class CSchoolInfo;

// The school data as the older lists wait for it. A reload of the zone list replaces the user's school
// record and lets the old one go, which would leave its waiter unanswered under the waiting box for good:
// the wait holds the record it waits on until the answer.
class vqOlderSchoolData {
public:
    vqOlderSchoolData() = default;
    ~vqOlderSchoolData();
    vqOlderSchoolData(const vqOlderSchoolData&) = delete;
    vqOlderSchoolData& operator=(const vqOlderSchoolData&) = delete;

    // The user's school record with its pending cache load taken in and its first download started; null
    // without one.
    static CSchoolInfo* Prepare();
    // Registers the page as the record's waiter under the waiting box; false when another page waits.
    bool Wait(cocos2d::CCObject* page, SEL_vqCallBack callback);
    // At the answer: the box goes, and the record to read (the current one when it is ready, else the one
    // waited on); null for a failed load. Valid until the next Wait.
    CSchoolInfo* Finish(int result);
    bool IsWaiting() const { return m_pWaited != nullptr; }

private:
    void Hold(CSchoolInfo* school);

    CSchoolInfo* m_pWaited = nullptr;  // retained
    CSchoolInfo* m_pRead = nullptr;    // retained
};
