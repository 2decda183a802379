#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CCommonScene.h"

class CLCButton;
class CLCEdit;
class CLCSelectKPExt;
class CListView;
class CRscInfo;
class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;

// The editor of one template of the older library: made with the opener's "ForceUpdate" flag and, to
// modify one, the record of the editor's type in "RscInfo". Send checks the form, uploads the files the
// user added here (one that cannot be queued stops the send and says so) and adds or modifies the
// template; a modified record takes what was sent. Back asks first when there is content to lose.
class CRscTemplateEdit : public CCommonScene {
public:
    static constexpr int kAddButtonGroup = 1001;
    // Courses from here on are categories, not textbooks.
    static constexpr int kCategoryThreshold = 10010000;
    // Where the category last picked for a new template is kept.
    static constexpr const char* kKpExtSection = "rsc.edit.kpext";
    // The text keys of one kind of template.
    struct Texts {
        const char* title;
        const char* added;     // "MsgStrings"
        const char* modified;  // "MsgStrings"
        const char* abort;     // "MsgStrings"
    };

    ~CRscTemplateEdit() override;
    bool init() override;
    void onEnter() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    bool OnEditKey(int id, void* p1, void* p2, void* userData);
    // The message key of the first check that fails, or null when the form may be sent.
    virtual const char* CheckForm() = 0;

    CListView* GetList() const { return listView; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCEdit* GetKeywordEdit() const { return keywordEdit; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }
    CLCButton* GetAddButton() const { return addButton; }

protected:
    CRscTemplateEdit(int type, const Texts& texts) : type(type), texts(texts) {}
    // The first entry's form; an editor may show something first.
    virtual void StartForm() { BuildForm(); }
    virtual void BuildForm() = 0;
    // No content the user would lose by leaving.
    virtual bool HasNothingToLose() const = 0;
    // How the files the user added went into the upload batch.
    enum class Queueing { kQueued, kFailed, kRefusedAndTold };
    virtual Queueing AddUploads(CUploadFiles* batch) = 0;
    // The save request's fields; false when it cannot be sent.
    virtual bool FillForm(vqHttpParams* form) = 0;
    // After a save: a modified record takes what was sent.
    virtual void Saved() = 0;

    // An edit of the form at position; single-line ones take at most maxCount characters (0: any).
    CLCEdit* AddEdit(const char* caption, int position, bool multiLine, int maxCount);
    void AddAddButton(const char* text, SEL_EventHandler handler);
    // The add button follows the last group the content takes, whatever groups it took.
    void PlaceAddButton(int lastGroup);
    void Relayout();
    void ShowMessage(const char* key);
    static float Scale();
    static float FontSize();
    int Type() const { return type; }
    // The category picker of the editor's course on the record's category, or on the one last picked;
    // reviewers may manage the categories. Retained.
    CLCSelectKPExt* MakeCategoryPicker(int courseId) const;

    CListView* listView = nullptr;
    CRscInfo* record = nullptr;  // retained
    CLCEdit* titleEdit = nullptr;
    CLCEdit* keywordEdit = nullptr;
    CLCEdit* noteEdit = nullptr;
    CLCButton* addButton = nullptr;  // retained
    unsigned char* forceUpdate = nullptr;

private:
    void OnUploadState(int state, void* userData);
    bool Submit();
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    bool OnSavedClosed(int id, void* p1, void* p2, void* userData);
    bool OnAbortAnswer(int id, void* p1, void* p2, void* userData);
    void DropUploads();

    int type;
    const Texts& texts;
    CUploadFiles* uploads = nullptr;  // retained
    bool entered = false;
};
