#pragma once

#include "engine/core/extensions/CCScrollView.h"
#include "ui/scene/CCommonScene.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CDrawView;
class CLCMultiNodeButton;
class CNetStream;
class CProjectorImage;
class CProjectedImageRecord;
class CTouchLayerColor;
class vqJson;

// The photos the teacher's phone projects, full screen: one at a time or up to four in a grid, over a
// drawing layer both sides draw on. The phone zooms and scrolls it; turning, choosing and closing go
// both ways as news for the phones (event 1068). It takes the records ("classtool_imagelist", a CCArray)
// and the show type ("classtool_imagetype") from the named parameters while it is made.
class CCTImageView : public CCommonScene, public cocos2d::extension::CCScrollViewDelegate {
public:
    enum Mode { kMove = 2, kBlackPen = 3, kRedPen = 4, kGreenPen = 5, kBluePen = 6 };
    enum Tool { kBack = 1, kMoveTool = 2, kClear = 7, kPrevious = 8, kNext = 9 };
    static constexpr int kNewsEvent = 1068;
    static constexpr int kNewsClosed = 9;
    static constexpr int kNewsSelected = 12;
    static constexpr int kSingle = 1;
    // The phone's drawing stops growing the stream past this; later strokes are dropped.
    static constexpr int kMaxStreamBytes = 16 * 1024 * 1024;

    // The phone's messages (codes 8 to 12 and 28); each answers false without a view or a usable message.
    static bool ShowImageList(vqJson& message);
    static bool ApplyPhoneTransform(vqJson& message);
    static bool CloseImageView();
    static bool AppendPhoneDrawing(const std::vector<uint8_t>& bytes);
    static CCTImageView* Current();

    static CCTImageView* create();
    ~CCTImageView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    bool RotateImage(vqJson& message);
    bool SelectImage(vqJson& message);
    void Relayout();
    bool StepImage(int step);
    bool OnToolBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnTileSelected(int id, void* p1, void* p2, void* userData);
    bool AllowDrawTouch(int id, void* p1, void* p2, void* userData);
    void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
    void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) override;

    int GetShowType() const { return m_nShowType; }
    int GetCurrentIndex() const { return m_nCurrent; }
    int GetMode() const { return m_nMode; }
    cocos2d::CCArray* GetRecords() const { return m_pRecords; }
    cocos2d::CCArray* GetTiles() const { return m_pTiles; }
    CLCMultiNodeButton* GetToolBar() const { return m_pToolBar; }
    CDrawView* GetDrawView() const { return m_pDrawView; }
    CNetStream* GetStream() const { return m_pStream; }
    cocos2d::extension::CCScrollView* GetScrollView() const { return m_pScroll; }
    CTouchLayerColor* GetContainer() const { return m_pContainer; }

private:
    CCTImageView() = default;
    void CreateDrawing();
    void BuildToolBar();
    void ClampOffset();
    void DropShownTile();
    CProjectedImageRecord* RecordAt(unsigned index) const;
    int FindRecord(const char* rsc) const;

    cocos2d::CCArray* m_pRecords = nullptr;  // retained
    cocos2d::CCArray* m_pTiles = nullptr;    // retained
    int m_nShowType = 0;
    int m_nCurrent = 0;
    int m_nMode = kMove;
    int m_nBaseRotation = 0;
    float m_fGap = 40;
    float m_fScale = 1;
    bool m_bApplyingRemote = false;
    bool m_bStreamFullLogged = false;
    cocos2d::extension::CCScrollView* m_pScroll = nullptr;
    CTouchLayerColor* m_pContainer = nullptr;
    CDrawView* m_pDrawView = nullptr;  // retained
    CNetStream* m_pStream = nullptr;   // owned
    CLCMultiNodeButton* m_pToolBar = nullptr;
};
