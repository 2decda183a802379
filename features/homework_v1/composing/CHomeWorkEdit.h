#pragma once

#include "features/homework_v1/composing/vqHWDraftFile.h"
#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CHWCBase;
class CLCBeginEndTime;
class CLCClickList;
class CLCEdit;
class CLCSwitchs;
class CListView;
class CPopListView;
class CUploadFiles;
class vqHttpResponse;
class vqJson;

// The screen on which a teacher writes and sends a homework of the first design: title, receivers (own
// classes, the school's grades or the area's grades), options, start time, the text message to parents and
// the items, each written with an item editor. The items are kept as a draft while the screen is open.
class CHomeWorkEdit : public CCommonScene {
public:
    enum Range { kMyClasses = 1, kMySchool = 2, kMyArea = 3 };
    // Above every item's key: the add rows stay last.
    static constexpr int kAddRowKey = 0x7ffffffe;
    static constexpr int kAddNoteKey = 0x7fffffff;
    static constexpr float kDraftSeconds = 3.0f;

    static CHomeWorkEdit* create();
    // A new scene holding a new screen; null without the opener's "ForceUpdate".
    static cocos2d::CCScene* scene();
    ~CHomeWorkEdit() override;

    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    void UpdateContentRect() override;

    // Adds an editor of the item object ("item_type", "sub_type"); false for an item of no known type.
    bool AddEditorFromItem(vqJson* item);
    // Adds a new editor as the add menu's entry of that value does.
    CHWCBase* AddNewEditor(int entry);
    bool UploadAndSend();
    bool SendHomework();
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void ShowSmsTextPopup();
    void OnUploadBoxEvent(int code, void* userData);
    // Writes the draft when it changed.
    void SaveDraft(float dt);
    // The draft object of the editors that are not empty.
    std::string DraftText();

    CListView* container = nullptr;
    CLCEdit* titleEdit = nullptr;
    CLCClickList* optionsList = nullptr;  // retained
    int replyMode = 3;
    int confirmMode = 0;
    int autoSms = 120;
    int optionRow = 0;
    CLCBeginEndTime* timing = nullptr;  // retained
    CLCSwitchs* smsSwitch = nullptr;    // retained
    std::string smsText;
    int nextKey = 0;
    int selectionKind = 3;
    int rangeKind = kMyClasses;
    CLCSwitchs* rangeSwitch = nullptr;
    CLCSwitchs* areaGrades = nullptr;    // retained
    CLCSwitchs* schoolGrades = nullptr;  // retained
    CLCSwitchs* classSwitch = nullptr;   // retained
    std::vector<CHWCBase*> editors;      // retained
    bool* sentFlag = nullptr;
    CUploadFiles* uploads = nullptr;
    CPopListView* smsPopup = nullptr;
    CLCEdit* smsEdit = nullptr;
    vqHWDraftFile draft{vqHWDraftFile::UserDraftPath()};
    bool draftSaving = false;

private:
    void BuildFixedRows();
    void AddFixedRow(class CLCBase* row);
    void FindRanges(std::vector<int>* offered);
    void BuildRangeRows(const std::vector<int>& offered);
    CLCSwitchs* MakeGradeList(const std::vector<int>& codes);
    void BuildOptions();
    void ShowOptionTexts();
    void ShowRangeRows();
    void AddStartingItems();
    void AddAddRows();
    CHWCBase* Attach(CHWCBase* editor, vqJson* item);
    void RemoveEditor(CHWCBase* editor);
    void ToggleGrades();
    bool AnyReceiver() const;
    bool OnEditorEvent(int id, void* p1, void* p2, void* userData);
    bool OnRangeChanged(int id, void* p1, void* p2, void* userData);
    bool OnAddTapped(int id, void* p1, void* p2, void* userData);
    bool OnAddChosen(int id, void* p1, void* p2, void* userData);
    bool OnOptionTapped(int id, void* p1, void* p2, void* userData);
    bool OnOptionChosen(int id, void* p1, void* p2, void* userData);
    void SetOption(int value);
    void OnUrgentAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnRangeConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnAbortAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnSuccessClosed(int eventId, int buttonId, void* box, void* sender);
    bool OnSmsTextPopup(int id, void* p1, void* p2, void* userData);
    bool OnSmsSwitchEvent(int id, void* p1, void* p2, void* userData);
    void CloseSmsPopup();
    void RememberChoices();
    void StartDraftSaver();
    void StopDraftSaver();

    int fixedRows = 0;
    bool sending = false;
};
