#pragma once

#include "app/public/CRscMasterInfo.h"
#include "engine/core/CCObject.h"

#include <vector>

class CLCClickList;
class CPopListView;
class CRscInfo;
class vqHttpResponse;

// The resource masters of a record's textbook node, as the viewer lists them: asked of the service for
// the node's levels, those reaching at least the textbook's version or volume shown by name; a name opens
// that user's person page.
class vqRscMastersBox : public cocos2d::CCObject {
public:
    static constexpr int kLeastScopeLevel = 2;

    // Sends the request; null when there is no client to ask. Its owner keeps it while the reply may come.
    static vqRscMastersBox* Request(CRscInfo* record);
    ~vqRscMastersBox() override;

    // The masters of the reply that count, in the reply's order.
    static std::vector<CRscMasterInfo> Counted(vqJson* reply);
    bool OnPopupEvent(int id, void* p1, void* p2, void* userData);
    bool OnNameTapped(int id, void* p1, void* p2, void* userData);
    CLCClickList* GetList() const { return names; }

private:
    vqRscMastersBox() = default;
    bool Send(CRscInfo* record);
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void ShowList();
    void Close();

    std::vector<CRscMasterInfo> masters;
    CPopListView* popup = nullptr;
    CLCClickList* names = nullptr;
};
