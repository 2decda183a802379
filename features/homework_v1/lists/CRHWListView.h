#pragma once

#include "features/homework_v1/lists/CHWPageListView.h"

class CRHWInfo;

// The homework a pupil received, or a parent's children received (one entry per child), from
// "/hw2/list_hw.ashx"; a tap opens the pupil's view once its detail and handed-in answers are in.
class CRHWListView : public CHWPageListView {
public:
    static CRHWListView* create(const cocos2d::CCSize& size);

    virtual bool Init(const cocos2d::CCSize& size);
    // Fetches what the view needs, then shows it; false when nothing could be started.
    bool OpenHomework(CRHWInfo* record);
    static bool ShowHomework(CRHWInfo* record);
    void OnHomeworkDetailReply(int status, vqHttpResponse* response, void* record);
    void OnMyAnswersReply(int status, vqHttpResponse* response, void* record);

protected:
    std::string PageUrl(int page) const override;
    CHWInfo* NewRecordFrom(vqJson* element) override;
    bool IsSameHomework(CHWInfo* held, CHWInfo* record) const override;
    bool AddRecordRows(CHWInfo* record) override;
    void OnPageFailed(vqJson* reply) override;
    cocos2d::CCObject* RecordOfRow(cocos2d::CCNode* row) override;
    void OpenRecord(cocos2d::CCObject* record) override;

private:
    CRHWListView() = default;
    // Shows the opened homework when nothing is left to fetch.
    void ShowWhenComplete();
};
