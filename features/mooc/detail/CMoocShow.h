#pragma once

#include "base/vqJson.h"
#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

#include <string>

class CListView;
class CMoocInfo;
class vqHttpResponse;

// The detail of one course: its title and price, and the directory of its lessons with the user's progress.
// A locked lesson or the price badge starts the purchase through the points payment; once the payment
// reports the order paid, every lesson opens.
class CMoocShow : public CCommonScene {
public:
    static CMoocShow* create(CMoocInfo* course);
    ~CMoocShow() override;

    bool init() override;
    void onEnter() override;
    void visit() override;

    void RebuildContent();
    // The title row, then one row per lesson of the content document.
    void BuildHeader();
    void BuildLessonList();
    void RequestBuy();
    void OpenLesson(int index);
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    bool OnLessonItemEvent(int id, void* item, void* p2, void* userData);
    void OnContentReply(int status, vqHttpResponse* response, void* userData);
    void OnBuyReply(int status, vqHttpResponse* response, void* userData);

    CMoocInfo* GetCourse() const { return m_course.get(); }
    const std::string& GetOrderNo() const { return m_orderNo; }

private:
    void FinishLoad();
    bool opensEveryLesson() const;

    cocos2d::CCRetained<CMoocInfo> m_course;
    vqJson m_content;
    CListView* m_listView = nullptr;
    int m_pendingLoads = 0;
    bool m_progressPending = false;
    bool m_entered = false;
    std::string m_orderNo;
    int m_payStatus = 0;
};
