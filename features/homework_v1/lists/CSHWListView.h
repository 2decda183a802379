#pragma once

#include "features/homework_v1/lists/CHWPageListView.h"

#include <vector>

class CSHWInfo;
class CLCClickList;

// The homework the user sent, from "/hw2/list_check.ashx": the user's own or delayed sends, those of one
// of the user's classes (with a class chooser as its first row), or of a school, class or user filter.
class CSHWListView : public CHWPageListView {
public:
    static constexpr int kChooserGroup = static_cast<int>(0x80000001u);

    static CSHWListView* create(const cocos2d::CCSize& size, int schoolId, int classId, int userId, bool delayed);
    static CSHWListView* createWithClasses(const cocos2d::CCSize& size, const std::vector<int>& classIds);

    virtual bool InitWithClasses(const cocos2d::CCSize& size, const std::vector<int>& ids);
    virtual bool Init(const cocos2d::CCSize& size, int schoolId, int classId, int userId, bool delayed);
    bool RemoveAllCells() override;
    void onEnter() override;

    static bool OpenHomework(CSHWListView* list, CSHWInfo* record);
    static bool ShowHomework(CSHWInfo* record);
    void OnHomeworkDetailReply(int status, vqHttpResponse* response, void* record);
    bool OnClassChooserClicked(int id, void* p1, void* p2, void* userData);
    bool OnClassChosen(int id, void* p1, void* p2, void* userData);
    // Takes a class from the chooser: a new one reloads page 1.
    void ChooseClass(int classId);

    int schoolId = 0, classId = 0, userId = 0;
    bool delayed = false;
    int selectedClass = 0;
    std::vector<int> classIds;

protected:
    std::string PageUrl(int page) const override;
    CHWInfo* NewRecordFrom(vqJson* element) override;
    bool IsSameHomework(CHWInfo* held, CHWInfo* record) const override;
    bool AddRecordRows(CHWInfo* record) override;
    cocos2d::CCObject* RecordOfRow(cocos2d::CCNode* row) override;
    void OpenRecord(cocos2d::CCObject* record) override;

private:
    CSHWListView() = default;
    void AddClassChooser();

    bool m_filtersSet = false;
    CLCClickList* classChooser = nullptr;
};
