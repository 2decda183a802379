#pragma once

#include "ui/scene/CCommonScene.h"
#include "ui/scene/vqEditSourceMenu.h"

#include <vector>

class CBottomListView;
class CCommonEditParamInfo;
class CLCBase;
class CLCBGMusic;
class CLCEdit;
class CLCEmpty;
class CLCMultiNodeButton;
class CLCSwitchs;
class CListView;
class vqJson;

// What the edit screens of one content item share: the record taken from "CommonEditParam" (a screen
// without one, or of a type that cannot be edited, is not made), a white page in a list view over the
// main area, a row of buttons pinned below it with OK (997), the note and link edits, the no-gap
// switch, the picture-source menu and the save that hands the item back through the record. The record
// is borrowed; its done is set when the screen goes, saved or not.
class CCommonEditFrameScene : public CCommonScene {
public:
    static constexpr int kSave = 997;
    static constexpr int kMenuCancel = 998;
    static constexpr int kSystemImagesSource = 4;
    static constexpr float kButtonWidth = 300;
    // The buttons of a page's own action row.
    static constexpr cocos2d::ccColor3B kActionTextColor{1, 158, 151};
    static constexpr int kActionStyle = 4;
    // A control's gap below this is none.
    static constexpr float kNoGap = 0.01f;

    ~CCommonEditFrameScene() override;
    bool init() override;
    void onEnter() override;

    // The tap handler of the button row and the source menu: 2001 with the tapped id, else false.
    bool OnButtonEvent(int event, void* sender, void* value, void* userData);

    CCommonEditParamInfo* GetRecord() const { return m_pRecord; }
    CListView* GetListView() const { return m_pList; }
    CLCMultiNodeButton* GetButtonRow() const { return m_pButtons; }
    CBottomListView* GetSourceMenu() const { return m_pMenu; }
    CLCEdit* GetNoteEdit() const { return m_pNoteEdit; }
    CLCEdit* GetLinkEdit() const { return m_pLinkEdit; }
    CLCSwitchs* GetNoGapSwitch() const { return m_pNoGap; }

protected:
    // Preparation of the screen's own before the button row is made; false ends init.
    virtual bool PrepareEdit() { return true; }
    // Screens without a save have no button row.
    virtual bool HasButtonRow() const { return true; }
    // The row's buttons; OK alone by default.
    virtual void AddButtons(CLCMultiNodeButton* row);
    // The page, built once on the first entry.
    virtual void BuildPage() = 0;
    // A tapped id of the row or the menu (the menu is closed first); true when handled.
    virtual bool OnButton(int id);
    // The control whose JSON the save writes; null or empty gives "msg_cmn_empty".
    virtual CLCBase* GetEditedControl() = 0;
    // The item's JSON is written and about to be handed back.
    virtual void OnItemSaved(vqJson* /*json*/) {}
    // The extra icons of the source menu after the three picture sources.
    virtual void AddSourceExtras(std::vector<vqEditSource>* /*sources*/) {}

    // A standard button of the row's width: white text on style 3, grey on the others.
    void AddButton(CLCMultiNodeButton* row, const char* title, int style, int id);
    void AddButton(CLCMultiNodeButton* row, const char* title, int style, int id,
                   const cocos2d::ccColor3B& textColor);
    // A built separator line of the page.
    CLCEmpty* MakeSeparator();
    // The note edit after its separator: "note" of the input, at most 128 characters.
    CLCEdit* MakeNoteEdit(const char* hint);
    // The link edit after its separator: "url" of the input, at most 512 characters.
    CLCEdit* MakeLinkEdit();
    // The page's background-music control, editable, at that width: a copy of the item's accompaniment
    // (its origin kept, so a picked MP3 still goes up), else empty at that volume. Not built yet.
    static CLCBGMusic* MakeMusicControl(CLCBGMusic* current, float width, int emptyVolume);
    // The separators and edits made so far, in page order.
    void AppendMade(cocos2d::CCArray* controls);
    void SetNoGapSwitch(CLCSwitchs* noGap) { m_pNoGap = noGap; }
    // The no-gap start of a new edit: the last choice in the settings.
    static bool RememberedNoGap();
    // Ids 1-3 and, with the record's system-images flag, 4.
    void ShowSourceMenu();
    // A source menu of these sources; its taps reach OnButton.
    void ShowMenuOf(const std::vector<vqEditSource>& sources);
    void CloseSourceMenu();
    // Runs a picture source (1-4) of the menu; screens that do not crop set the no-clip pick flag first.
    bool RunSource(int id, bool clip, int count);
    // The save: the control's upload JSON with note, link and no-gap, given to the record; the screen
    // closes. False (the screen stays) when the control is empty or refuses to write itself.
    bool SaveItem(CLCBase* control);
    // A box with the MsgStrings text of the key (no "@") and the exclamation icon, the current pop-up.
    static void ShowWarning(const char* key);
    // "common_input" followed by the kind's text ("@key").
    void SetKindTitle(const char* kindKey);
    static const char* InputText(vqJson* input, const char* key);
    // A scene holding the screen, which is its user data; null for a null screen.
    static cocos2d::CCScene* HoldInScene(CCommonEditFrameScene* screen);
    // The screen ends the edit itself: going away does not set the record's done.
    void KeepEditOpenWhenGone() { m_bFinishWhenGone = false; }

    float m_fScale = 1;
    float m_fFontSize = 35;

private:
    CCommonEditParamInfo* m_pRecord = nullptr;  // borrowed
    bool m_bFinishWhenGone = true;
    CListView* m_pList = nullptr;                // a child
    CLCMultiNodeButton* m_pButtons = nullptr;    // the footer
    CBottomListView* m_pMenu = nullptr;          // retained while shown
    CLCEdit* m_pNoteEdit = nullptr;              // on the page
    CLCEdit* m_pLinkEdit = nullptr;
    CLCSwitchs* m_pNoGap = nullptr;
    // Made and not yet on the page: each edit after its separator.
    std::vector<cocos2d::CCNode*> m_made;  // retained
};
