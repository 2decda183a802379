#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"
#include "ui/widgets/richtext/vqRichEditLinkDelegate.h"

#include <memory>

class CBottomListView;
class CRichEdit;

// The edit screen of a text item (type 10): a rich-text editor over the page with a tool bar under it
// (bold, italic, colour, centring, link) and OK below. Bold, italic and a colour apply to the selection,
// or without one to the text typed next. The saved item is the editor's markup under "content".
class CCommonEditTextScene : public CCommonEditFrameScene {
public:
    enum : int { kConfirm = 3, kBold = 20, kItalic = 21, kColor = 22, kLink = 23, kCentre = 24 };
    enum : int { kColorClose = 0, kLinkOk = 997, kLinkCancel = 998 };
    static constexpr int kColorCount = 12;
    static constexpr int kLinkMaxLength = 512;
    static constexpr int kLinkNameMaxLength = 256;
    static constexpr int kPopupTouchPriority = -203;

    CREATE_FUNC(CCommonEditTextScene);
    ~CCommonEditTextScene() override;
    static cocos2d::CCScene* scene();

    // The swatch colours in their order, each as red << 16 | green << 8 | blue.
    static int ColorId(int index);
    bool OnConfirm();
    bool OnEditorEvent(int id, void* p1, void* p2, void* userData);
    bool OnColourChosen(int event, void* sender, void* value, void* userData);
    bool OnLinkButton(int event, void* sender, void* value, void* userData);
    bool OnLinkEditEvent(int id, void* p1, void* p2, void* userData);

    CRichEdit* GetEditor() const { return m_pEditor; }
    CLCMultiNodeButton* GetToolBar() const { return m_pToolBar; }
    CBottomListView* GetPopup() const { return m_pPopup; }
    CLCEdit* GetLinkAddressEdit() const { return m_pLinkAddress; }
    CLCEdit* GetLinkNameEdit() const { return m_pLinkName; }
    bool IsBold() const { return m_bBold; }
    bool IsItalic() const { return m_bItalic; }
    bool IsCentred() const { return m_bCentred; }

protected:
    void AddButtons(CLCMultiNodeButton* row) override;
    void BuildPage() override;
    bool OnButton(int id) override;
    CLCBase* GetEditedControl() override { return nullptr; }

private:
    void BuildToolBar();
    cocos2d::CCNode* BuildEditor(float height);
    // Bold, italic, centring and colour from the editor's caret or selection.
    void TakeEditorStyle();
    // The input style now in force belongs to the caret's place: later layouts there keep it.
    void KeepStyleAtCaret();
    void SetToolIcon(int id, bool on);
    void ToggleBold();
    void ToggleItalic();
    void ShowColourPopup();
    void ShowLinkPopup();
    bool ShowPopup(CBottomListView* popup);
    void ClosePopup();
    void FocusEditor();
    // A pasted web address becomes a link once the screen captured its page; false when it cannot be
    // captured, and the editor takes it as text.
    bool CapturePastedLink(const char* address);

    CRichEdit* m_pEditor = nullptr;           // on the page
    // The editor's insert delegate, which the screen holds weakly while a pasted address is captured.
    std::unique_ptr<vqRichEditLinkDelegate> m_pEditorInserts;
    CLCMultiNodeButton* m_pToolBar = nullptr;  // on the page
    CBottomListView* m_pPopup = nullptr;       // retained while shown
    CLCEdit* m_pLinkAddress = nullptr;         // in the link pop-up
    CLCEdit* m_pLinkName = nullptr;
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bCentred = false;
    // Where the caret stood when the style was last taken from the editor.
    int m_nStyleLine = -1;
    int m_nStyleIndex = -1;
};
