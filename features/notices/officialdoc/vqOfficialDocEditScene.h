#pragma once

#include "ui/scene/vqContentBlocks.h"
#include "features/notices/officialdoc/vqOfficialDocInfo.h"
#include "features/notices/officialdoc/vqOfficialDocInstitutionPicker.h"
#include "ui/scene/vqContentBlockControls.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"

#include <vector>

class CLCButton;
class CLCDocList;
class CLCEdit;
class CLCListView;
class CLCShowIDList;

// Composes an official document: its receiving institutions, a title, a body of content items with
// notes, and attached files. It edits the shared store's `current`, saves it as a local draft and hands it
// to the detail scene as a preview, from which it is sent.
class vqOfficialDocEditScene : public CEasyScene, public vqPickerDelegate, public vqContentBlockOwner {
public:
    static constexpr const char* kLayout = "ui/OfficialDoc/panel_2.json";
    // List groups, top to bottom.
    enum Group {
        kReceiverHeader = 1,
        kReceiverNames = 2,
        kTitleCaption = 3,
        kTitleInput = 4,
        kAttachCaption = 5,
        kAttachments = 6,
        kAttachButton = 7,
        kContentCaption = 8,
        kContent = 9,
        kAddButton = 10,
    };

    // Null: a new document (the store's current reset, sent by the own institution); else that record,
    // which callers take from the store's current.
    static cocos2d::CCScene* scene(vqOfficialDocInfo* record);
    ~vqOfficialDocEditScene() override;
    using CEasyScene::init;
    virtual bool init(vqOfficialDocInfo* record);
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // Picking.
    bool ProcessPickedImages(const std::string& list) override;
    void GetClipSize(cocos2d::CCSize* out) override { *out = cocos2d::CCSize(0, 0); }
    float GetClipAspectRatio() override { return 0; }
    void OnReturnBuf(const vqReturnRecord& result) override { CEasyScene::OnReturnBuf(result); }
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void SetPendingMedia(int kind, int width, int height) override;

    // The receiver picker.
    bool isSingleSelect() override { return false; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;

    // The page into the record: receivers as chosen, the title trimmed, the content and the attachments.
    void Collect();
    // What the back key compares with the last save.
    bool HasChanges();
    // Save, next and back as their buttons do.
    bool Save();
    bool Next();
    void Back();
    // Adds an empty content item of the add menu's entry id.
    bool AddItem(int menuId);
    // Attaches a file as the platform's picker returns it; false when it is refused or already there.
    bool Attach(const char* path, const char* name);

    vqOfficialDocInfo* GetDocument() const { return doc; }
    CLCListView* GetList() const { return list; }
    const std::vector<vqContentBlocks::Item>& GetItems() const { return items; }
    const std::vector<CLCDocList*>& GetAttachments() const { return attachments; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCShowIDList* GetReceiverNames() const { return idList; }
    CLCBase* GetAttachPanel() const { return attachPanel; }
    CLCBase* GetAddReceiverButton() const { return addButton; }
    CLCBase* GetMoreReceiverButton() const { return moreButton; }
    CLCButton* GetToggleButton() const { return toggleButton; }
    bool IsExpanded() const { return expanded; }
    int GetPendingMediaKind() const { return pendingMediaKind; }

private:
    vqOfficialDocEditScene() = default;
    bool BindButtons();
    bool MovePanels();
    CLCBase* TakePanel(const char* name, int group);
    bool MakeReceiverNames();
    void LoadDocument();
    void AddLoadedItem(vqContentBlocks::Item item);
    void RefreshReceivers();
    void LayOutReceiverPanel();
    void LayOutAttachments();
    void Rebuild();
    void RemoveItem(CLCBase* control);
    void ShowTextSheet(CLCBase* control);
    bool SaveDraftOrTell();
    void TakeSnapshot();
    vqContentBlocks::Sizes ItemSizes() const;

    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    bool OnNextClicked(int id, void* p1, void* p2, void* userData);
    bool OnBackButton(int id, void* p1, void* p2, void* userData);
    bool OnReceiverClicked(int id, void* p1, void* p2, void* userData);
    bool OnToggleClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddMenuClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddMenuEntry(int id, void* p1, void* p2, void* userData);
    bool OnItemEvent(int id, void* p1, void* p2, void* userData);
    bool OnTextEntry(int id, void* p1, void* p2, void* userData);
    bool OnRemoveAttachment(int id, void* p1, void* p2, void* userData);
    bool OnNamesLaidOut(int id, void* p1, void* p2, void* userData);
    bool OnLeaveEntry(int id, void* p1, void* p2, void* userData);

    vqOfficialDocInfo* doc = nullptr;
    vqOfficialDocInfo snapshot;
    vqOfficialDocInstitutionPicker institutions;
    CLCListView* list = nullptr;
    CLCEdit* titleEdit = nullptr;
    std::vector<vqContentBlocks::Item> items;
    std::vector<CLCDocList*> attachments;  // retained
    CLCShowIDList* idList = nullptr;
    bool expanded = true;
    float baseFontSize = 35;
    int nextSeq = 0;
    std::vector<CLCBase*> panels;        // retained, the layout's rows in the list
    CLCBase* attachPanel = nullptr;      // retained
    CLCBase* attachRow = nullptr;        // retained
    CLCBase* attachSeparator = nullptr;  // retained
    CLCBase* receiverPanel = nullptr;
    CLCBase* addButton = nullptr;
    CLCBase* moreButton = nullptr;
    CLCButton* toggleButton = nullptr;
    CLCBase* textSheetTarget = nullptr;
    int pendingMediaKind = kPictureOrVoice;
    int pendingVideoWidth = 0;
    int pendingVideoHeight = 0;
};
