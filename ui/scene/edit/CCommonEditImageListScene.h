#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

#include <string>
#include <vector>

class CLCImageList;
class CLCStdButtonList;

// The edit screen of a picture list (type 21): the pictures picked so far in an editable grid, added from
// the camera, files or the screen up to the record's maximum, with how the list is to be shown and, unless
// it is shown one by one, a note. The pending pictures are the list's truth between picks: the grid is
// made again from them after each pick, and what the grid removes is removed from them.
class CCommonEditImageListScene : public CCommonEditFrameScene {
public:
    // View types of the record.
    enum : int { kViewOneByOne = 1, kViewTurn = 2, kViewGrid = 9 };

    CREATE_FUNC(CCommonEditImageListScene);
    ~CCommonEditImageListScene() override;
    static cocos2d::CCScene* scene();

    // A new pick: false when the maximum is reached; true without adding for a path already pending.
    bool AddPendingImage(const char* path, int width, int height);
    // The grid made again from the pending pictures.
    void RebuildImageList();
    bool OnImageListEvent(int event, void* sender, void* value, void* userData);
    bool OnViewTypeChanged(int event, void* sender, void* value, void* userData);
    // The list's show mode and the note's place from the selected view.
    void ApplyViewType();
    bool Confirm();

    float GetClipAspectRatio() override;
    void OnReturnFile(const char* path, int width, int height) override;
    void OnPickFinished() override;

    cocos2d::CCArray* GetPending() const { return m_pending; }
    CLCImageList* GetImageList() const { return m_pImageList; }
    CLCStdButtonList* GetViewTypes() const { return m_pViewTypes; }
    bool IsNoteShown() const { return m_bNoteShown; }

protected:
    bool PrepareEdit() override;
    void BuildPage() override;
    bool OnButton(int id) override;
    CLCBase* GetEditedControl() override;
    void OnItemSaved(vqJson* json) override;

private:
    void AddImageList();
    void AddViewTypes();
    int PendingIndex(const std::string& path) const;
    // The button whose selection hides the note, or -1.
    int OneByOneButton() const;
    void LayOutPage();

    cocos2d::CCArray* m_pending = nullptr;       // retained, of CImageRscInfo
    CLCImageList* m_pImageList = nullptr;        // retained
    CLCStdButtonList* m_pViewTypes = nullptr;    // retained; null with fewer than two views
    // The page's nodes in their order (retained), and the note with its separator among them.
    std::vector<cocos2d::CCNode*> m_page;
    cocos2d::CCNode* m_pNoteLine = nullptr;
    bool m_bNoteShown = true;
};
