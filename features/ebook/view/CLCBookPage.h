#pragma once

#include "engine/core/CCLayer.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

#include <string>
#include <vector>

class CBookPageInfo;
class CTouchLayer;
namespace cocos2d {
class CCLabelTTF;
}

// What a page control asks of the scene that shows it.
class vqBookPageOwner {
public:
    virtual ~vqBookPageOwner() = default;
    virtual cocos2d::ccColor3B BlankPageColour() = 0;
};

// The control that draws one book page: the page picture (or a blank sheet with its number), the
// centre-fold shade, the icons of its dictation marks and, when asked, the chant areas tinted by their
// audio. A tap reports 1005 and a long press 1011, with the point in the control's space (a CCPoint*); a
// tapped dictation mark reports 1001 with the mark, and one a textbook administrator holds long 1000, on
// its event. Built again, for its own page or another one, it keeps its touch layer, shade, sheet, icons and
// areas and moves them to the page, and its picture node unless that is still fetching; what others laid
// over it goes.
class CLCBookPage : public cocos2d::CCLayer, public CVQEvent {
public:
    enum { kShowChantAreas = 1 };
    enum { kEventClick = 1005, kEventLongPress = 1011, kEventMarkTapped = 1001, kEventMarkHeld = 1000 };
    static constexpr float kMarkSide = 64;
    static constexpr int kTypeCode = 9999;
    static constexpr const char* kCentreShade = "ui/teachtool/center.png";

    static CLCBookPage* create();
    ~CLCBookPage() override;

    // A height below 0.1 takes the picture's proportions.
    bool SetPage(vqBookPageOwner* owner, CBookPageInfo* page, float width, float height, int flags);
    void SetFlags(int flags) { m_nFlags = flags; }
    // The picture is fetched only once the page comes on screen (a column of every page of a book).
    void SetDeferredPicture(bool deferred) { m_bDeferredPicture = deferred; }
    // A control that a table's cell takes in and out as pages come and go keeps its touch registration
    // meanwhile; set before the first build.
    void SetInReusedCell(bool reused) { m_bInReusedCell = reused; }
    bool Build();
    CBookPageInfo* GetPage() const { return m_pPage; }
    bool HasDerivedHeight() const { return m_bDerivedHeight; }
    // The picture node, the blank sheet and the shade of the last build; null where none was made.
    cocos2d::CCNode* GetPicture() const { return m_pPicture; }
    cocos2d::CCNode* GetBlankSheet() const { return m_pBlank; }
    cocos2d::CCNode* GetShade() const { return m_pShade; }
    // The chant area nodes of the last build with their tints, in page order.
    const std::vector<cocos2d::CCNode*>& GetChantAreas() const { return m_chantAreas; }
    // The marker icons of the last build, in page order; each holds its mark as user data.
    const std::vector<cocos2d::CCNode*>& GetMarks() const { return m_marks; }

private:
    CLCBookPage() = default;
    void PrepareContent();
    // Made by the control itself, not laid over it by its owner.
    bool IsOwnPart(const cocos2d::CCNode* node) const;
    void BuildPicture();
    void DropPicture();
    // The picture node shows this page's picture instead, when it is not still fetching its own.
    bool ShowAnotherPicture(const cocos2d::CCSize& size);
    void StartPicture(vqDownloadImageNode* picture, const cocos2d::CCSize& size);
    void BuildBlankSheet();
    void PlaceShade(bool alongBottom);
    void BuildChantAreas();
    void BuildMarks();
    void OnPageTouched(cocos2d::CCNode* node, int phase);
    void OnMarkTouched(cocos2d::CCNode* node, int phase);

    vqBookPageOwner* m_pOwner = nullptr;
    CBookPageInfo* m_pPage = nullptr;  // retained
    CTouchLayer* m_pTouchLayer = nullptr;
    vqDownloadImageNode* m_pPicture = nullptr;
    std::string m_strPicture;  // the path m_pPicture shows
    cocos2d::CCSize m_pictureSize;
    cocos2d::CCNode* m_pBlank = nullptr;
    cocos2d::CCLabelTTF* m_pNumber = nullptr;  // on the blank sheet
    cocos2d::CCNode* m_pShade = nullptr;
    std::vector<cocos2d::CCNode*> m_chantAreas;
    std::vector<cocos2d::CCNode*> m_marks;
    std::vector<int> m_markKinds;  // the resource kind each icon was made for
    int m_nFlags = 0;
    bool m_bDerivedHeight = false;
    bool m_bDeferredPicture = false;
    bool m_bInReusedCell = false;
};
