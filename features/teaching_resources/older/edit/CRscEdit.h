#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CLCEdit;
class CLCSelectKP;
class CLCSwitchs;
class CListView;
class CRscEditProblem;
class CRscEditTypeBase;
class CRscInfo;
class vqHttpParams;
class vqJson;

// The editor of an older-design resource: made with "LimitType" (the kinds it may hold) and, to modify
// one, "RscInfo". A form of the textbook node, the sharing scope, title and note, a switch among the kinds
// when several are allowed, each kind's content, and a revision note when modifying. Send checks the form,
// then saves through the save chain; a modified record takes what was sent so its list redraws it.
class CRscEdit : public CCommonScene {
public:
    static constexpr int kAppId = 1062;
    static constexpr const char* kKpSection = "rsc.edit.kp";
    static constexpr int kRevisionOrder = 0x7FFFFFFF;

    static CRscEdit* create();
    ~CRscEdit() override;

    bool init() override;
    void onEnter() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    bool OpenWeikePicker(CRscEditProblem* kind);
    bool OnEditKey(int id, void* p1, void* p2, void* userData);
    bool OnTypeSwitch(int id, void* p1, void* p2, void* userData);
    bool OnShareChanging(int id, void* p1, void* p2, void* userData);

    CListView* GetList() const { return listView; }
    const std::vector<CRscEditTypeBase*>& GetKinds() const { return kinds; }
    CLCSelectKP* GetKpPicker() const { return kpPicker; }
    CLCSwitchs* GetShareSwitches() const { return shareSwitches; }
    CLCSwitchs* GetTypeSwitches() const { return typeSwitches; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }
    CLCEdit* GetReviseNoteEdit() const { return reviseNoteEdit; }

protected:
    // What differs between the resource editor and the pack editor built on it.
    struct Profile {
        const char* title;
        const char* nameCaption;
        const char* emptyMessage;
        const char* addedMessage;
        const char* modifiedMessage;
        const char* nameWord;  // what the success texts call the record
        int typeFlag;          // added to the kinds sent and kept
        cocos2d::ccColor3B warningColour;
    };
    static const Profile kResourceProfile;

    explicit CRscEdit(const Profile& profile) : profile(profile) {}
    // The kinds the editor may hold; false when it cannot be made.
    virtual bool ReadLimit();
    virtual bool BuildForm();
    // The summary's fields beyond the video.
    virtual void AddSummaryFields(vqJson*) {}
    // A modified record has taken what was sent; the editor adds its own fields.
    virtual void UpdateRecord() {}
    void AddWarning(int* row);
    void AddKpPicker(int row);
    void AddShareSwitches(int row, int share);
    CLCEdit* AddEdit(const char* caption, int major, int minor, bool multiLine, const std::string& text);
    void AddTypeSwitches(int row);
    bool CreateKind(int type, int order, vqJson* content);
    void ShowSelectedKinds(bool layout);
    int ComputeTypeMask();
    bool AreSelectedKindsEmpty();
    bool HasPartlyFilledKind();
    void Relayout();
    void TakePickedResource();
    void ShowMessage(const char* key);
    void StartSave();
    std::vector<std::string> CollectResIds();
    std::pair<std::string, std::string> Revision();
    std::string FillSaveForm(vqHttpParams* form);
    void OnSaved(vqJson* reply);
    // A closed message closes the editor.
    bool OnSuccessClosed(int id, void* p1, void* p2, void* userData);
    void OnAbortAnswer(int eventId, int buttonId, void* box, void* sender);

    const Profile& profile;
    CListView* listView = nullptr;
    std::vector<CRscEditTypeBase*> kinds;  // retained
    std::vector<int> kindTypes;            // the type of each kind, as the switch items
    int typeMask = 0;
    int limitTypes = 0;
    int typeCount = 0;
    CRscInfo* record = nullptr;  // retained
    bool* forceUpdate = nullptr;
    CLCSelectKP* kpPicker = nullptr;
    CLCSwitchs* shareSwitches = nullptr;
    CLCEdit* titleEdit = nullptr;
    CLCEdit* noteEdit = nullptr;
    CLCEdit* reviseNoteEdit = nullptr;
    CLCSwitchs* typeSwitches = nullptr;
    bool shareLocked = false;
    std::string summaryText;
    std::string contentText;
    std::string videoId;
    int sentShare = 0;
    CRscEditProblem* pickerKind = nullptr;
    float designScale = 1;
    float captionFontSize = 35;

private:
    CRscEdit() : CRscEdit(kResourceProfile) {}
};
