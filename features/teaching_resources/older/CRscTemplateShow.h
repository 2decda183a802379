#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <utility>
#include <vector>

class CLCInteraction;
class CListView;
class CRscInfo;
class vqHttpResponse;
class vqRscInteractions;
class vqRscReviewBox;

// The viewer of one template of the older library ("RscInfo" of the viewer's type): title, author line,
// node, note, the template's own content and the interaction bar. Its "more" menu uses the template for
// something new and lets the author (or a reviewer auditing it) edit, delete and audit it. "RscInfo"
// stays set while it lives, for the screens it opens.
class CRscTemplateShow : public CCommonScene {
public:
    enum MenuItem { kMenuReference = 0, kMenuEdit = 1, kMenuDelete = 2, kMenuAudit = 3, kMenuNotice = 4 };
    // The text keys of one kind of template.
    struct Texts {
        const char* title;
        const char* reference;
        const char* edit;
        const char* remove;
        const char* audit;
        const char* confirmRemove;  // "MsgStrings"
        const char* removed;        // "RscStrings"
    };

    ~CRscTemplateShow() override;
    bool init() override;
    void onEnter() override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;

    // The menu the user is offered, in order, with the texts' keys.
    std::vector<std::pair<int, std::string>> MenuItems() const;
    void RunMenuItem(int item);
    bool SendAction(int action, int score, bool showWaiting);

    CRscInfo* GetRecord() const { return record; }
    CListView* GetList() const { return listView; }
    CLCInteraction* GetBar() const { return interactionBar; }
    vqRscReviewBox* GetReviewBox() const { return reviewBox; }

protected:
    CRscTemplateShow(int type, const Texts& texts) : type(type), texts(texts) {}
    bool IsPupilOrParent() const;
    bool IsTeacher() const;
    // Who gets the "more" button.
    virtual bool OffersMenu() const { return !IsPupilOrParent(); }
    // The template's own rows, after the header rows.
    virtual void AddContent() = 0;
    // Opens the screen that uses the template; false when there is none.
    virtual bool OpenReference() = 0;
    // Whether the template can be used now.
    virtual bool OffersReference() const { return true; }
    // A second use, in a notice: its menu text (null for none) and its opening.
    virtual const char* NoticeReferenceText() const { return nullptr; }
    virtual bool OpenNoticeReference() { return false; }
    // The bar's share button.
    virtual bool Share() { return false; }
    // The template's editor ("RscInfo" and "ForceUpdate" set), or null.
    virtual cocos2d::CCScene* MakeEditor() = 0;
    void Append(cocos2d::CCNode* row, int group, int position);
    void AddBar(int group, int position);
    float Width() const { return mainSize.width; }
    static float Scale();
    static float FontSize();

    CListView* listView = nullptr;
    CRscInfo* record = nullptr;  // retained
    int nextGroup = 0;
    int nextPosition = 0;

private:
    bool IsAuthor() const;
    void BuildContent();
    void AddHeaderRows(const std::string& note);
    std::string InfoLine() const;
    void RebuildBar();
    void OnActionApplied(int action);
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnMenuChosen(int id, void* menu, void* p2, void* userData);
    void StartReference(bool notice);
    void OpenEditor();
    bool OnDeleteConfirmed(int id, void* p1, void* p2, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    bool OnDeletedClosed(int id, void* p1, void* p2, void* userData);
    void ShowAuditBox();

    int type;
    const Texts& texts;
    vqRscInteractions* interactions = nullptr;  // retained
    CLCInteraction* interactionBar = nullptr;
    vqRscReviewBox* reviewBox = nullptr;  // retained, the last one shown
    std::vector<int> menuIds;
    bool entered = false;
    // Set while a screen opened by the reference is shown: only the entry after it may count a use.
    bool referenceOpen = false;
    unsigned char editorSaved = 0;
};
