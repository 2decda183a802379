#pragma once

#include "ui/scene/CCommonScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CDemoInfo;
class CListView;
class vqJson;
class vqKeyValueStore;
struct vqAppEntry;

// The demo showcase (app 1132): sample content of other features grouped by feature, read from the
// server's key-value store ("Demo_DemoList"); each entry opens its feature.
class CDemoScene : public CCommonScene {
public:
    static constexpr int kAppId = 1132;
    static constexpr const char* kDocumentKey = "Demo_DemoList";
    // At most this many entries of the document are read.
    static constexpr size_t kMaxEntries = 500;

    static CDemoScene* create();
    static cocos2d::CCScene* scene();
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~CDemoScene() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;

    void ReadDocument();
    void OnDocumentRead(int result, void* userData, const char* text);
    // Rebuilds the page from the document.
    void ShowDocument(vqJson* document);
    // By the rank of their kinds, then by their place in the document.
    static void SortEntries(std::vector<CDemoInfo*>* shown);

    CListView* GetList() const { return list; }
    cocos2d::CCArray* GetEntries() const { return entries; }

private:
    CDemoScene() = default;
    void Append(CLCBase* control);

    CListView* list = nullptr;
    cocos2d::CCArray* entries = nullptr;  // retained
    vqKeyValueStore* store = nullptr;     // retained
    float designScale = 1;
    int orderCounter = 0;
    bool entered = false;
};
