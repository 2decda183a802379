#pragma once

#include "features/rewards/gift/vqGiftRecord.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqFlowerRows;
class vqHttpResponse;

// The red flowers one pupil received, eight records a page, opened from a ranking row.
class vqUserFlowerDetailScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/RedFlower/flower_own.json";
    static constexpr int kPageSize = 8;
    static constexpr size_t kMaxRecords = 1000;

    CREATE_FUNC(vqUserFlowerDetailScene);
    vqUserFlowerDetailScene();
    // Null for no pupil or a screen that cannot be made.
    static cocos2d::CCScene* sceneFor(int userId);
    ~vqUserFlowerDetailScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int userId() const { return m_nUserId; }
    const std::vector<vqGiftRecord>& records() const { return m_records; }
    CListView* list() const { return m_pList; }
    bool requestPage();
    void OnRecordsReply(int status, vqHttpResponse* response, void* userData);

private:
    void showRows();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnReturn(int id, void* p1, void* p2, void* userData);

    int m_nUserId = 0;
    int m_nPageIndex = 1;
    int m_nPageCount = 0;
    bool m_bMorePages = false;
    bool m_bPageOut = false;
    bool m_bEntered = false;
    std::vector<vqGiftRecord> m_records;
    size_t m_nRowsShown = 0;
    std::unique_ptr<vqFlowerRows> m_rows;
    CListView* m_pList = nullptr;
    CLCBase* m_pListControl = nullptr;
    CLCBase* m_pNoFlower = nullptr;
};
