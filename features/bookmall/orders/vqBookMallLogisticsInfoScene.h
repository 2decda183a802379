#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CListView;
class vqHttpResponse;

// The tracking events of an order's parcel, newest first, closed by an end cell.
class vqBookMallLogisticsInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/wl.json";
    static constexpr int kAppId = 1165;
    // Events of one reply shown at most.
    static constexpr size_t kMaxEvents = 200;

    CREATE_FUNC(vqBookMallLogisticsInfoScene);
    // A new scene holding the tracking of the order; null when it cannot be made.
    static cocos2d::CCScene* scene(const std::string& orderNo);
    ~vqBookMallLogisticsInfoScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    CListView* list() const { return m_pList; }
    CLCBase* emptyLabel() const { return m_pEmpty; }
    void OnLogistics(int status, vqHttpResponse* response, void* userData);

private:
    void addEvent(CLCBase* row, bool newest);
    bool OnBack(int id, void* p1, void* p2, void* userData);

    std::string m_orderNo;
    bool m_bEntered = false;
    CListView* m_pList = nullptr;
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pEnd = nullptr;
    CLCBase* m_pEmpty = nullptr;
};
