#pragma once

#include "engine/core/CCArray.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "features/notices/officialdoc/vqOfficialDocInstitutionPicker.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqPickerDelegate.h"

#include <memory>
#include <vector>

class CDocInfo;
class CLCBase;
class CLCDocList;
class CLCListView;
class CLCShowIDList;
class CLCText;
class vqHttpResponse;

// One official document: title, sender, receiving institutions and readers with their sign and read
// counts, date, attachment count and content, with the actions its kind allows. In view mode it steps
// through the main scene's list with previous and next. The scene holds its document and the list it
// steps through, so a later list reply of the main scene frees nothing shown here.
class vqOfficialDocDetailScene : public CEasyScene, public vqPickerDelegate {
public:
    // Leaves as the close button does (closing an open note first).
    void keyBackClicked() override;
    static constexpr const char* kLayout = "ui/OfficialDoc/panel_3.json";
    enum Mode {
        kPreview = 0,
        kView = 1,
        kForward = 2,
        kTransfer = 3,
        kTransferSupplement = 4,
        kForwardSupplement = 5,
    };
    // The header's sections in their order from the top.
    enum Section { kReceivers, kReaders, kSignCount, kReadCount, kSectionCount };

    static cocos2d::CCScene* scene(std::shared_ptr<vqOfficialDocInfo> document, bool showNote,
                                   std::shared_ptr<const vqOfficialDocList> docList, int mode);
    ~vqOfficialDocDetailScene() override;
    void onEnter() override;

    // Which action panel the document gets: "Panel_47" (received), "Panel_47_1" (sent) or none.
    static const char* ActionPanelOf(const vqOfficialDocInfo& doc, bool showNote);
    // Whether a button of the document's action panel shows its selected (greyed) look, from the store's
    // flags; taps work in both looks.
    static bool ActionButtonSelected(const char* button, const vqOfficialDocInfo& doc,
                                     const vqOfficialDocData& store);
    // Whether the mode and document keep the section.
    static bool KeepsSection(Section section, int mode, const vqOfficialDocInfo& doc);

    int GetMode() const { return mode; }
    const std::shared_ptr<vqOfficialDocInfo>& GetDocument() const { return document; }
    CLCBase* GetActionPanel() const { return actionPanel; }
    CLCBase* GetHeader() const { return header; }
    CLCBase* GetNotePanel() const { return notePanel; }
    cocos2d::CCArray* GetAttachmentRows() const { return attachmentRows; }
    CLCListView* GetList() const { return list; }
    bool HasSection(Section section) const { return sectionShown[section]; }
    bool IsExpanded(Section section) const { return expanded[section]; }
    bool ShowsNote() const { return showNote; }
    unsigned GetContentRowCount() const { return contentControls ? contentControls->count() : 0; }
    cocos2d::CCArray* GetContentRows() const { return contentControls; }

    // The receiver picker: institutions in three folders (bureaus, groups, schools), or the readers.
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    // Opens the picker of the mode's receivers; false in the modes that choose none.
    bool OpenReceiverPicker();
    // A file picked for a forward: a new attachment row, marked to upload when the forward is sent;
    // false for a refused type, a file already attached or a mode that edits no attachments.
    bool AttachPickedFile(const char* path, const char* name);
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    // Checks, then sends the document by the mode's request; false when a check stopped it or a request
    // is still under way.
    bool Send();

    void OnSignReply(int status, vqHttpResponse* response, void* userData);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnUploadStep(int step, void* userData);
    void OnSentClosed(int eventId, int buttonId, void* box, void* sender);
    void OnReadListReply(int status, vqHttpResponse* response, void* userData);

private:
    vqOfficialDocDetailScene(std::shared_ptr<vqOfficialDocInfo> document, bool showNote,
                             std::shared_ptr<const vqOfficialDocList> docList, int mode);
    bool init() override;
    bool InitTopButtons();
    void InitActionPanel();
    void ShowActionLooks();
    bool InitHeader();
    void RemoveSection(Section section);
    void FillPage();
    void UpdateCounts();
    void UpdateReceiverLists();
    void LayoutHeader();
    void AddContentRows();
    void AddContentRow(CLCBase* control);
    bool EditsAttachments() const;
    void AddAttachmentRows();
    void AddAttachmentList(CLCDocList* docs);
    CLCBase* MakeAttachmentRow(CDocInfo* doc, CLCDocList* docs);
    bool OnDownloadClicked(int id, void* p1, void* p2, void* userData);
    bool OnAttachmentDeleteClicked(int id, void* p1, void* p2, void* docs);
    void RewriteAttach();
    void ShowAttachmentCount();
    bool HasPickedFiles() const;
    bool CollectPickedUploads(cocos2d::CCObject* batch);
    bool OnRowTapped(int id, void* p1, void* p2, void* userData);
    bool OnFoldClicked(int id, void* p1, void* p2, void* readers);
    bool InitNoteRows();
    bool OnNoteToggled(int id, void* p1, void* p2, void* userData);
    bool OnNamesLaidOut(int id, void* p1, void* p2, void* userData);
    void RebuildRows();
    void Sign();
    void RequestReadList();
    int PlaceInList() const;
    void OpenNeighbour(int step);
    bool OnSignClicked(int id, void* p1, void* p2, void* userData);
    bool OnReceiptsClicked(int id, void* p1, void* p2, void* readers);
    bool OnPreviousClicked(int id, void* p1, void* p2, void* userData);
    bool OnNextClicked(int id, void* p1, void* p2, void* userData);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);
    bool OnForwardClicked(int id, void* p1, void* p2, void* userData);
    bool OnTransferClicked(int id, void* p1, void* p2, void* userData);
    bool OnSendClicked(int id, void* p1, void* p2, void* userData);
    bool StartUploads();
    bool SendRequest();
    bool OnSaveDraftClicked(int id, void* p1, void* p2, void* userData);
    bool OnForwardNoteClicked(int id, void* p1, void* p2, void* userData);
    bool OnNoteClosed(int id, void* p1, void* p2, void* userData);
    bool OnNoteEdited(int id, void*, void*, void*);
    bool OnNoteConfirmed(int id, void* p1, void* p2, void* userData);
    void CloseNote();
    bool OnChooseClicked(int id, void* p1, void* p2, void* userData);
    void BindActions();

    std::shared_ptr<vqOfficialDocInfo> document;
    bool showNote = false;
    std::shared_ptr<const vqOfficialDocList> docList;
    int mode = kView;
    bool filled = false;
    // The receivers the mode chooses are readers, not institutions.
    bool pickingReaders = false;
    bool signing = false;
    bool sending = false;
    cocos2d::CCObject* uploads = nullptr;  // the batch of the last send, held while it runs
    std::vector<vqOfficialDocScope> initialReceivers;
    vqOfficialDocInstitutionPicker institutions;
    CLCListView* list = nullptr;
    CLCBase* actionPanel = nullptr;
    CLCBase* notePanel = nullptr;  // the note pop-up of a forward, a child while open
    CLCBase* header = nullptr;           // retained
    CLCBase* attachmentsRow = nullptr;   // retained
    CLCBase* contentTitleRow = nullptr;  // retained
    cocos2d::CCArray* contentControls = nullptr;  // retained
    CLCBase* attachmentTemplate = nullptr;        // retained
    CLCBase* noteRow = nullptr;        // retained
    CLCBase* noteToggleRow = nullptr;  // retained
    cocos2d::CCArray* attachmentRows = nullptr;   // retained
    cocos2d::CCArray* attachmentLists = nullptr;  // retained: the document list of each row
    CLCShowIDList* senderList = nullptr;
    CLCShowIDList* receiverList = nullptr;
    CLCShowIDList* readerList = nullptr;
    bool sectionShown[kSectionCount] = {true, true, true, true};
    bool expanded[kSectionCount] = {};
    float fontSize = 35;
    float leftMargin = 30;
    // The least height of a header section.
    float rowHeight = 50;
};
