#pragma once

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"

#include <climits>
#include <unordered_map>
#include <vector>

class CCommonEditParamInfo;
class CEasyScene;
class CLCBase;
class CLCEdit;
class CLCLayout;
class CListView;
class vqJson;
class vqSideMenu;

// A pupil's mixed answer (text, pictures, voice, video, documents) as a column of content controls in
// the host's list. Content comes in through an insert menu of the kinds allowed, which runs the current
// screen's pick or edit flow with this editor as its insert delegate; each control's tag opens an
// in-place menu to collapse it, edit it or delete it. The menu offers the kinds in the order pick photo,
// take photo, capture, text, record audio, pick audio, pick video, documents. Every change fires event 1000.
//
// What an edit or pick screen returned is applied when the host screen is entered again: the host calls
// OnContentEdited from its onEnter. A question keeps its editor as its answer editor.
class vqContentEditor : public vqTopicAnswerEditor,
                        public CInsertObjectDelegate,
                        public vqContentEditorNotifier,
                        public CVQEvent {
public:
    static constexpr int kEventChanged = 1000;
    // The insert kinds, as bits of kinds; their icons show in the menu in kInsertOrder.
    enum Kind : int {
        kText = 1,
        kPickAudio = 2,
        kRecordAudio = 4,
        kPickVideo = 8,
        kTakePhoto = 16,
        kPickPhoto = 32,
        kCapture = 64,
        kDocuments = 128,
        // The menu's delete icon: closes the menu, starts nothing.
        kCloseMenu = 256,
    };
    static constexpr int kTextLimit = 2000;
    static constexpr int kMenuTouchPriority = -200;
    // The in-place menu's entries.
    enum MenuAction : int { kCollapse = 1, kDelete = 2, kEdit = 3 };

    // Null without a list view. The controls are as wide as the list less the side gap on each side.
    static vqContentEditor* create(CListView* listView, int baseOrder, float sideGap);
    vqContentEditor();
    ~vqContentEditor() override;

    // The host shows the question again in another list; the controls move to it.
    void SetListView(CListView* list);
    CListView* GetListView() const { return listView; }

    void ShowInsertMenu();
    void StartInsert(int kind);
    // One control for a content item of a known type; nothing for another type.
    void AddContent(vqJson* item);
    void EditControl(CLCBase* control);
    void RemoveAll();
    void measureContent();
    bool isAllEmpty();
    // Asks every control in order to add its local files; false at the first that cannot.
    bool collectUploadFiles(cocos2d::CCObject* batch);
    // Appends every control that is not empty to json's "list", with its "note" where notes are on. False
    // when a control with content could not be saved (the others are still written).
    bool saveContent(vqJson* json);

    void OnContentEdited() override;

    // What a question asks of its answer editor.
    bool IsEmpty() override { return isAllEmpty(); }
    bool SaveToJson(vqJson* out) override { return saveContent(out); }
    bool AddUploads(cocos2d::CCObject* batch) override { return collectUploadFiles(batch); }

    void InsertImage(const char* path, int width, int height) override;
    void InsertImagesDone() override;
    void InsertDocument(const char* path, const char* name) override;
    void InsertDocumentsDone() override;
    void InsertVideo(const char* path) override;

    bool OnMenuPick(int id, void* sender, void* value, void* userData);
    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    bool OnControlMenuAction(int id, void* menu, void* action, void* userData);

    const std::vector<CLCBase*>& GetControls() const { return controls; }
    CLCEdit* GetNoteEdit(CLCBase* control) const;
    CCommonEditParamInfo* GetEditParams() const { return editParams; }
    vqSideMenu* GetSideMenu() const { return sideMenu; }
    CLCLayout* GetMenuLayout() const { return menuLayout; }

    int kinds = 0;
    int baseOrder = 0;
    int nextNumber = 0;
    int pendingKind = -1;
    float width = 0;
    float sideGap = 0;
    float itemHeight = 40;
    float textSize = 35;
    bool pickPending = false;
    bool replaceSingle = false;
    bool notesEnabled = false;
    int longestText = 0;
    int shortestText = INT_MAX;
    bool shortVideo = false;

private:
    CLCBase* MakeControl(vqJson* item, bool* noteAllowed);
    CLCEdit* MakeNoteEdit(vqJson* item, CLCBase* control);
    void SetUpTextControl(CLCEdit* edit, float minimum, float maximum);
    void SortAndLayout();
    void ReplaceEditParams(CCommonEditParamInfo* params);
    void PushEditScene(int screen);
    void ApplyToControl(CLCBase* control, vqJson* result);
    void AddResult(vqJson* result);
    void RemoveControl(CLCBase* control);
    bool OnControlMenuClosed(int id, void* p1, void* p2, void* userData);
    void CloseSideMenu(bool animated);
    void ForgetControl(CLCBase* control);

    CListView* listView = nullptr;               // retained
    CLCLayout* menuLayout = nullptr;             // retained
    vqSideMenu* sideMenu = nullptr;              // retained while shown
    std::vector<CLCBase*> controls;              // retained
    std::unordered_map<CLCBase*, CLCEdit*> notes;  // retained, by their content control
    CCommonEditParamInfo* editParams = nullptr;  // retained
};
