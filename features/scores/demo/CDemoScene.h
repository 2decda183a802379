#pragma once

#include "ui/scene/CCommonScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CDemoEditDialog;
class CDemoInfo;
class CListView;
class vqDemoDocument;
class vqJson;
class vqKeyValueStore;
struct vqAppEntry;

// The demo showcase (app 1132): sample content of other features grouped by feature, read from the
// server's key-value store ("Demo_DemoList"); each entry opens its feature. Holders of the app's power over
// the whole platform add, edit and delete entries, each change rewriting the document.
class CDemoScene : public CCommonScene {
public:
    static constexpr int kAppId = 1132;
    static constexpr const char* kDocumentKey = "Demo_DemoList";
    // At most this many entries of the document are read.
    static constexpr size_t kMaxEntries = 500;
    static constexpr const char* kAdminModeParam = "admin_mode";
    enum EntryMenu { kEditEntry = 0, kDeleteEntry = 1 };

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

    // The link of an entry of the kind; false for a type outside 20 to 27, an id that is not a plain
    // positive number, or a blog without a range from province to person. A news channel's title is
    // encoded as a query value.
    static bool BuildLink(std::string* out, int type, const std::string& idText, const std::string& title,
                          int range);
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    bool OnKindChosen(int id, void* p1, void* p2, void* userData);
    // A long press on an entry (admin mode): the edit and delete menu at the touch.
    bool OnCellEvent(int id, void* p1, void* p2, void* userData);
    bool OnEntryMenu(int id, void* p1, void* p2, void* userData);
    // The dialog for a new entry of the type (entry null) or for the entry.
    void ShowEditDialog(CDemoInfo* entry, int type);
    void OnDialogOk();
    // Cancel, the back key or a tap beside the dialog closes it.
    bool OnDialogEvent(int id, void* p1, void* p2, void* userData);
    // Writes the document without the dropped entry and with the added one; false while a write or the
    // read after it is pending.
    bool SaveDocument(CDemoInfo* dropped, CDemoInfo* added);
    void OnDocumentWritten(int result, void* userData, const char* text);

    bool IsAdminMode() const { return adminMode; }
    bool IsWriting() const { return writing; }
    CDemoEditDialog* GetDialog() const { return dialog; }

    CListView* GetList() const { return list; }
    cocos2d::CCArray* GetEntries() const { return entries; }

private:
    CDemoScene() = default;
    void Append(CLCBase* control);
    // Tells why a change is not taken while the document is being written.
    bool RefuseWhileWriting();
    void CloseDialog();
    std::vector<CDemoInfo*> ShownEntries() const;

    CListView* list = nullptr;
    cocos2d::CCArray* entries = nullptr;  // retained
    vqKeyValueStore* store = nullptr;     // retained
    std::unique_ptr<vqDemoDocument> document;
    CDemoEditDialog* dialog = nullptr;  // retained
    CDemoInfo* menuEntry = nullptr;     // retained
    std::string writtenText;
    float designScale = 1;
    int orderCounter = 0;
    bool entered = false;
    bool adminMode = false;
    // From a write until the read after it has answered.
    bool writing = false;
};
