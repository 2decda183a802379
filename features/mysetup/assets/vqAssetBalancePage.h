#pragma once

#include "features/mysetup/assets/vqAssetDetailPage.h"

// What a balance page shows: its layout, the rules it opens, its texts and whether it asks for the
// balances again on every entry or only on the first.
struct vqAssetBalanceFace {
    const char* layout;
    int ruleKind;
    // Texts set on the first entry; null keeps the layout's.
    const char* title;
    const char* caption;
    const char* entryCaption;
    bool refreshEveryEntry;
};

// An asset page with its balance kept current by the asset events, the history list and one entry button
// ("Button_40_0") to the page that adds to the asset.
class vqAssetBalancePage : public vqAssetDetailPage {
public:
    ~vqAssetBalancePage() override;
    bool init() override;
    void onEnter() override;

    bool onEntryClicked(int id, void* p1, void* p2, void* userData);
    // Event 1003: the balances changed.
    void OnAssetsLoaded(int id, void* p1, void* p2, void* userData);

protected:
    vqAssetBalancePage(const vqAssetDetailMember& member, const vqAssetBalanceFace& face)
        : vqAssetDetailPage(member), m_face(face) {}
    // The page the entry button opens (a new scene, autoreleased), or null when it is not in this version.
    virtual cocos2d::CCScene* entryScene() = 0;
    // Whether the entry button is offered at all.
    virtual bool offersEntry() const { return true; }

private:
    void showBalance();

    const vqAssetBalanceFace& m_face;
};
