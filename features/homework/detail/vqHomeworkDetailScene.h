#pragma once

#include "features/homework/answering/vqHWAnswerKinds.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>

class CLCBase;
class CLCListView;
class vqContentEditor;
class vqFlipClassItem;
class vqHWDetailEntry;

// One section of a flip class on a page of its own: a micro-lesson's video, a run of content items, or an
// item the pupil answers with mixed content, composed here in the item's answer editor. Online items open
// the question page. Leaving a micro-lesson reports how much of it was watched.
//
// The opener makes it with create, sets the entry (held while the page lives) and pushes it; Open does
// all three.
class vqHomeworkDetailScene : public CEasyScene, public vqHWStatusNotifier, public vqHWAnswerKindChooser {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/duomeiti.json";
    static constexpr int kSavedAnswerTag = 6666;
    enum Order { kAnswerPanel = 9998, kDonePanel = 9999, kSavedAnswer = 99998, kEditorRows = 99999 };

    // Null when the layout lacks a widget.
    static vqHomeworkDetailScene* create();
    // Pushes a new page for the entry; false when none could be made.
    static bool Open(vqHWDetailEntry* entry);

    ~vqHomeworkDetailScene() override;
    bool init() override;
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // Null clears.
    void SetEntry(vqHWDetailEntry* entry);
    // The answer of an item: the question page for online questions, else the item's answer editor in
    // this page's list with the one accepted kind or the kind picker.
    void OpenAnswerEditor(vqFlipClassItem* item);
    void ChooseAnswerKind(int kind) override;
    void ApplyAnswerType();

    bool OnAnswerClicked(int eventId, void* sender, void* p2, void* userData);
    bool OnDoneClicked(int eventId, void* sender, void* p2, void* userData);
    bool OnVideoEvent(int eventId, void* sender, void* p2, void* userData);
    bool OnEditorEvent(int eventId, void* editor, void* p2, void* userData);

    bool OnHomeworkSubmitted(bool success) override { return success; }
    bool OnTopicProgress(vqHomework* homework) override { return homework != nullptr; }

    vqHWDetailEntry* GetEntry() const { return entry; }
    CLCListView* GetList() const { return listView; }
    CLCBase* GetSavedAnswerRow() const { return savedAnswer; }
    vqHWAnswerKinds* GetKindPicker() const { return kindPicker; }
    int GetPendingAnswerType() const { return pendingAnswerType; }

private:
    vqHomeworkDetailScene() = default;
    // Takes the row templates out of the layout; false when one is missing.
    bool BindTemplates();
    CLCBase* AddRow(const char* templateName);
    CLCBase* AddHeader();
    // False where a part could not be made: the page stops building there.
    bool BuildContentRun();
    bool BuildWeike();
    bool BuildAnswerItem();
    void AddSavedAnswer();
    void ShowAnswerButtons();
    void SortAndReload();
    // The item's answer, as the pupil left it; empty without one.
    std::string SavedAnswerOf(vqFlipClassItem* item) const;
    vqContentEditor* EditorOf(vqFlipClassItem* item);
    // Makes the item's answer editor on this screen's list, or takes it over.
    vqContentEditor* AttachEditor(vqFlipClassItem* item);
    // The answer being composed is kept on this computer until the homework is handed in.
    bool TakesDraft() const;
    std::string DraftKey() const;
    void KeepDraft();
    void RestoreDraft();

    vqHWDetailEntry* entry = nullptr;  // retained
    CLCListView* listView = nullptr;
    std::map<std::string, CLCBase*> templates;  // retained
    CLCBase* savedAnswer = nullptr;             // in the list
    vqFlipClassItem* currentItem = nullptr;     // one of the entry's
    vqHWAnswerKinds* kindPicker = nullptr;      // retained
    int pendingAnswerType = -1;
    int nextOrder = 0;
    bool restoringDraft = false;
};
