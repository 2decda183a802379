#pragma once

#include "features/bookmall/address/vqBookMallAddAddressScene.h"
#include "features/bookmall/records/vqBookMallAddressInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CListView;
class vqHttpResponse;

// The user's address book: pick an address for an order (mode 0) or manage the book (any other mode): set the
// default, change, delete and add addresses.
class vqBookMallSelectAddressScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BookMall/shdz.json";
    static constexpr int kAppId = 1165;
    static constexpr int kPick = 0;
    static constexpr int kManage = 1;
    // Addresses of one reply shown at most.
    static constexpr size_t kMaxAddresses = 100;

    CREATE_FUNC(vqBookMallSelectAddressScene);
    // In pick mode the chosen address is written into chosen (may be null) and the callback called on target.
    static cocos2d::CCScene* scene(int mode, vqBookMallAddressInfo* chosen, cocos2d::CCObject* target,
                                   SEL_BookMallAddressDone callback);
    ~vqBookMallSelectAddressScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqBookMallAddressInfo>& addresses() const { return m_addresses; }
    CListView* list() const { return m_pList; }
    void pick(size_t index);
    void setDefault(size_t index);
    void remove(size_t index);

    void OnAddresses(int status, vqHttpResponse* response, void* userData);
    void OnChangeReply(int status, vqHttpResponse* response, void* userData);

private:
    void reload();
    void addCell(const vqBookMallAddressInfo& address, size_t index);
    void tell();
    void nothing(int, int, int, int) {}
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnDefaultClicked(int id, void* p1, void* p2, void* userData);
    void OnTouch(cocos2d::CCNode* node, int phase);
    void OnRemoveAnswer(int eventId, int buttonId, void* box, void* sender);

    int m_nMode = kPick;
    vqBookMallAddressInfo* m_pChosen = nullptr;
    cocos2d::CCObject* m_pTarget = nullptr;
    SEL_BookMallAddressDone m_pCallback = nullptr;
    std::vector<vqBookMallAddressInfo> m_addresses;
    size_t m_nPendingRemove = 0;
    CListView* m_pList = nullptr;
    CLCBase* m_pCell = nullptr;
    CLCBase* m_pSeparator = nullptr;
    CLCBase* m_pAddButton = nullptr;
};
