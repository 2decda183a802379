#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCGeometry.h"

#include <array>
#include <string>

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CEasyScene;
class CLCBase;
class CLCImage;
class CLCListView;
class CUploadFiles;
class vqAvatarChooser;
struct vqReturnRecord;

// The up to three cover pictures of an article in the news editor: an add row that turns into three
// slots, a pop-up per slot to take a photo, pick a picture or delete it, the checks of a picked picture
// (no animation, at least kLeastWidth x kLeastHeight, clipped to the first slot's shape unless exactly
// 3:2) and the article's title image text. UI thread.
class vqNewsEditCovers : public cocos2d::CCObject {
public:
    static constexpr int kSlots = 3;
    static constexpr int kLeastWidth = 300;
    static constexpr int kLeastHeight = 200;
    static constexpr int kAddRowOrder = 1;
    static constexpr int kCoverRowOrder = 2;
    static constexpr int kPopupZ = 200;
    static constexpr const char* kPlaceholder = "ui/NewsVqzoScene/anniu.png";

    // Takes the two row templates out of the list and adds the add row; null when they are missing.
    static vqNewsEditCovers* create(CEasyScene* screen, CLCListView* list);
    ~vqNewsEditCovers() override;

    // The stored title image: a picture set fills its slots, a plain address the first.
    void Show(const std::string& titleImage);
    // The title image text of the filled slots ("name1", "w1", "h1", … numbered over the filled slots);
    // empty when none is filled.
    std::string BuildCoverJson() const;
    // Registers the pictures picked in this editor; what came with the article is sent back as it is.
    // False when one cannot be registered.
    bool AddUploads(CUploadFiles* batch) const;

    // The picture flow of the screen while a cover is picked: false when the picture is refused (told).
    bool AcceptReturn(const vqReturnRecord& result);
    // True when the file went to a slot.
    bool TakeFile(const char* path, int width, int height);
    bool IsPicking() const { return m_bPicking; }
    cocos2d::CCSize ClipSize() const;
    float ClipAspectRatio() const;

    bool IsFilled(int slot) const;
    CLCBase* CoverRow() const { return m_pCoverRow; }
    CLCBase* AddRow() const { return m_pAddRow; }
    // The slot's picture control; null before the slots are made.
    CLCImage* SlotImage(int slot) const { return m_slots[static_cast<size_t>(slot)].image; }

private:
    struct Slot {
        CLCImage* image = nullptr;
        CLCBase* emptyMark = nullptr;
        CLCBase* deleteMark = nullptr;
        std::string reference;
        int width = 0;
        int height = 0;
        // Picked on this machine while the editor is open: only these files are uploaded.
        bool own = false;
    };
    vqNewsEditCovers() = default;
    bool Init(CEasyScene* screen, CLCListView* list);
    bool OnAddClicked(int id, void* p1, void* p2, void* userData);
    void MakeSlots();
    void Fill(int slot, const std::string& reference, int width, int height, bool own);
    void Empty(int slot);
    void OnSlotTouch(cocos2d::CCNode* node, int phase);
    void OnDeleteTouch(cocos2d::CCNode* node, int phase);
    void OpenPopup(int slot);
    void OnPopupChoice(int choice);
    int SlotOf(cocos2d::CCNode* node) const;
    // Ends the pick of a cover, giving the content its pick count back.
    void DropPick();

    CEasyScene* m_pScreen = nullptr;  // the owner
    CLCListView* m_pList = nullptr;
    CLCBase* m_pAddRow = nullptr;
    CLCBase* m_pCoverTemplate = nullptr;  // retained
    CLCBase* m_pCoverRow = nullptr;
    std::array<Slot, kSlots> m_slots;
    vqAvatarChooser* m_pPopup = nullptr;  // a child of the screen while open
    int m_nPendingSlot = -1;
    bool m_bPicking = false;
    // The screen's pick count while a cover pick asks for one picture; 0 when it was not changed.
    int m_nContentPickCount = 0;
};
