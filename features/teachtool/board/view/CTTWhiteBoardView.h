#pragma once

#include "engine/core/ccTypes.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CVQEvent.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDrawPanel;
class CDrawView;
class CTTBoardEraser;
class CTTBoardNavigator;
class CTouchBeginInfo;
struct CDrawTouchRecord;
class CTTDrawObjectBase;
class CTTWhiteBoardTheme;
class vqJson;
namespace cocos2d {
class CCArray;
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d

// One board of the whiteboard: a large scrolling canvas over its theme's background holding the stroke
// panels the pen made and the geometry objects, with undo and redo of strokes, clearing, zoom baked into
// the content when a pinch ends, and the board record of the whiteboard file. Stroke panels far from the
// view leave the scene graph and come back when the view reaches them.
class CTTWhiteBoardView : public cocos2d::extension::CCScrollView,
                          public CVQEvent,
                          public CInsertObjectDelegate {
public:
    // A board without a fixed background spans this many view sizes on each axis.
    static constexpr float kContentViews = 2000;
    static constexpr float kMinZoom = 0.1f;
    static constexpr float kMaxZoom = 10;
    static constexpr float kMinStep = 0.3f;
    static constexpr float kMaxStep = 3;
    // A board record is outside input: what lies beyond these counts is skipped.
    static constexpr size_t kMaxPanels = 20000;
    static constexpr size_t kMaxObjects = 5000;
    enum ZOrder {
        kBackgroundZ = -10,
        kObjectZ = 100000,
        kSelectedZ = 101000,
        kPanelZ = 200000,
        kOverlayZ = 300000
    };
    enum Tool { kMouseTool, kPenTool, kEraserTool };
    // Told to the event target when a drawing tool or the mouse tool becomes current.
    static constexpr int kDrawingToolChosen = 2001;
    static constexpr int kMouseToolChosen = 2002;

    static CTTWhiteBoardView* create();
    ~CTTWhiteBoardView() override;

    // The content is 2000 view sizes per axis, or fits the fixed background (picture mode) and at least
    // twice the view.
    bool InitBoard(const cocos2d::CCSize& viewSize, CTTWhiteBoardTheme* theme,
                   cocos2d::CCNode* fixedBackground);
    // A new background; an empty board scrolls near its middle, aligned to half the background.
    void SetTheme(CTTWhiteBoardTheme* theme);

    bool WriteBoard(vqJson* json, cocos2d::CCArray* resources);
    // Replaces everything with the record's strokes and objects, scaled from the view size it was written
    // at; with restoreView also its content size and offset.
    bool ReadBoard(vqJson* json, bool restoreView);
    // The whole board, or only what shows in the view.
    bool ClearBoard(bool visibleOnly);
    bool Undo();
    bool Redo();
    // A finished stroke at its content position: one undo group; the redo history stays.
    bool AdoptStroke(CDrawPanel* panel, const cocos2d::CCPoint& contentPosition);

    // What the view shows, as a picture of the view's size (null when it cannot be rendered).
    cocos2d::CCSprite* RenderViewToSprite();
    // The used part of the board (strokes, objects, fixed background and a margin) on the board's dark
    // colour, fitted into maxWidth x maxHeight when those are given; null for an empty board.
    cocos2d::CCSprite* RenderContentToSprite(float maxWidth, float maxHeight);
    // The same picture with the content point of its lower-left corner and its scale; withTheme false
    // leaves the theme's background out.
    struct ContentPicture {
        cocos2d::CCSprite* sprite = nullptr;
        cocos2d::CCPoint origin;
        float scale = 1;
    };
    ContentPicture RenderContent(float maxWidth, float maxHeight, bool withTheme);
    // Command 3030: the overview of the used content, through which the teacher jumps across the board;
    // false for a board with nothing on it.
    bool ToggleNavigator();
    void CloseNavigator();
    CTTBoardNavigator* GetNavigator() const { return m_pNavigator; }
    // Command 8001: the next pictures go from the visible top-left corner.
    bool PickImage();
    void InsertImage(const char* path, int width, int height) override;

    // A menu command (event 2000): first offered to the event target, then the board's own table; the
    // board-set commands go to the event target with the board.
    bool OnCommand(int event, void* command, void* argument, void* userData);

    // The pen and the eraser draw through an overlay laid over the view, which hands each finished stroke
    // to the board; the mouse tool takes the overlay away, so that the board scrolls again.
    bool UseMouseTool();
    bool UsePenTool();
    bool UseEraserTool();
    // The settings' colour, pen width and eraser size for what the overlay draws next (defaults without a
    // teaching-tool menu).
    void ApplyPenSettings();
    // A pen of the board's own in place of the teaching-tool menu's settings (a textbook page's tool bar,
    // whose highlighters draw translucent).
    void SetOwnPen(const cocos2d::ccColor3B& colour, float width, float rubberSize, int opacity = 255);
    // Rubs out what the strokes drew inside the rectangle between two world corners, as one undo step;
    // false when it reaches no stroke.
    bool RubOutRect(const cocos2d::CCPoint& corner1, const cocos2d::CCPoint& corner2);
    // The overlay's events: strokes finished, eraser gestures, two-finger zoom.
    bool OnOverlayEvent(int event, void* record, void* p2, void* userData);
    CDrawView* GetOverlay() const { return m_pOverlay; }

    // Commands 8100 to 8800: the next touch makes an object of the type (8503 the polygon of equal sides).
    bool StartCreating(int command);
    // Events 3001 to 3003 and 4003 to 4007 of the objects on the board.
    bool OnObjectEvent(int event, void* p1, void* p2, void* userData);
    // A nearby vertex of another object, else the nearest point of its edges, within a few pixels.
    bool SnapPoint(cocos2d::CCPoint* point, cocos2d::CCNode* node);
    bool CopySelected();
    bool DeleteSelected();
    bool SendSelectedToBottom();
    bool GroupSelected();
    bool UngroupSelected();
    // A picture from a file (fitted into the view) or a sprite as it is, selected at the insertion point.
    bool InsertPictureFile(const std::string& path);
    bool InsertPictureNode(cocos2d::CCSprite* node);
    // The next pictures go from the visible top-left corner.
    void ResetInsertionPoint();
    CTTDrawObjectBase* GetSelected() const { return m_pSelected; }
    CTTDrawObjectBase* GetCreating() const { return m_pCreating; }
    int GetCreationType() const { return m_nCreationType; }
    Tool GetTool() const { return m_tool; }
    void onEnter() override;
    void onExit() override;
    // The teaching-tool menu's commands come to this board (or stop coming).
    void ListenToMenu(bool listen);

    // The container scale of one two-finger step from the start points (a0, b0) to (a, b), the content
    // offset moved so that the point under the fingers follows them. Picture themes pan but never zoom.
    void ApplyPinch(const cocos2d::CCPoint& a0, const cocos2d::CCPoint& b0, const cocos2d::CCPoint& a,
                    const cocos2d::CCPoint& b, const cocos2d::CCPoint& offsetAtStart);
    // Bakes the container's scale into every panel and object; nothing moves on screen.
    void CommitZoom();

    void visit() override;
    // One finger scrolls; a second one pinches, and the zoom is baked in when both are up.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    const std::vector<CDrawPanel*>& GetStrokePanels() const { return m_panels; }
    const std::vector<CTTDrawObjectBase*>& GetObjects() const { return m_objects; }
    CTTWhiteBoardTheme* GetTheme() const { return m_pTheme; }
    size_t GetUndoCount() const { return m_undo.size(); }
    size_t GetRedoCount() const { return m_redo.size(); }
    float GetAccumulatedZoom() const { return m_fZoom; }
    bool IsModified() const { return m_bModified; }

    bool pageMode = false;

private:
    bool IsInsertMenuShown() const;
    bool UsedContent(cocos2d::CCRect* used);
    static float PictureScale(float width, float height, float maxWidth, float maxHeight);
    void DiscardCreating();
    void Renumber();
    void Select(CTTDrawObjectBase* object);
    void AttachObject(CTTDrawObjectBase* object);
    void RemoveObject(CTTDrawObjectBase* object);
    bool BeginObjectTouch(cocos2d::CCTouch* touch);
    bool MoveObjectTouch(cocos2d::CCTouch* touch);
    bool EndObjectTouch(cocos2d::CCTouch* touch);
    CTTDrawObjectBase* MakeCreating(const cocos2d::CCPoint& world);
    void AfterCreation();
    bool OnObjectCreated(CTTDrawObjectBase* object);
    bool OnObjectCancelled(CTTDrawObjectBase* object);
    bool MakeGroup(const std::vector<CTTDrawObjectBase*>& collected, const cocos2d::CCRect& united);
    bool InsertPicture(cocos2d::CCSprite* sprite, bool fit);
    void PlaceInsertedObject(CTTDrawObjectBase* object);
    bool UseDrawingTool(Tool tool);
    bool SelectPen();
    bool InstallOverlay();
    void RenewOverlay(float dt);
    bool AdoptFinishedStroke();
    void DropStrokeJustBegun();
    bool OnOverlayTouch(int event, const CDrawTouchRecord* touch);
    bool OnOverlayFingers(int event, void* info);
    void BeginOverlayPinch(CTouchBeginInfo* second);
    void EndOverlayPinch();
    cocos2d::CCPoint OverlayToWorld(float x, float y) const;
    // Undo and redo items follow the histories.
    void RefreshHistoryItems();
    // The strokes an eraser changed make one undo step.
    bool KeepErased(cocos2d::CCArray* changed);
    // The board's picture into the class log (9001), onto the network disk (9002) or into a file (9003).
    bool SavePicture(int command);
    CTTWhiteBoardView() = default;
    void ClearHistory(std::vector<cocos2d::CCArray*>* history);
    void PushGroup(std::vector<cocos2d::CCArray*>* history, cocos2d::CCArray* group);
    void DropPanel(CDrawPanel* panel);
    void AddPanelToContainer(CDrawPanel* panel, size_t index);
    void AddObject(CTTDrawObjectBase* object);
    void PlaceBackground();
    void Cull();
    bool IsPanelVisible(CDrawPanel* panel, float margin);

    std::vector<CDrawPanel*> m_panels;               // retained
    std::vector<CTTDrawObjectBase*> m_objects;       // retained
    std::vector<cocos2d::CCArray*> m_undo;           // retained groups of panels
    std::vector<cocos2d::CCArray*> m_redo;           // retained groups of panels
    CTTWhiteBoardTheme* m_pTheme = nullptr;          // retained
    cocos2d::CCLayerColor* m_pBackground = nullptr;  // a child of the container
    cocos2d::CCNode* m_pFixedBackground = nullptr;   // a child of the container
    bool m_bPlaceBackground = false;
    float m_fZoom = 1;
    bool m_bModified = false;
    cocos2d::CCPoint m_visitedOffset;
    bool m_bVisited = false;
    cocos2d::CCTouch* m_pFirstTouch = nullptr;
    cocos2d::CCTouch* m_pSecondTouch = nullptr;
    cocos2d::CCPoint m_firstStart;
    cocos2d::CCPoint m_secondStart;
    cocos2d::CCPoint m_pinchOffset;
    bool m_bPinching = false;
    CTTDrawObjectBase* m_pSelected = nullptr;  // one of the objects
    CTTDrawObjectBase* m_pCreating = nullptr;  // retained until it joins the objects
    int m_nCreationType = 0;
    cocos2d::CCTouch* m_pObjectTouch = nullptr;     // the touch an object takes
    CTTDrawObjectBase* m_pTouchedObject = nullptr;  // retained while it has the touch
    cocos2d::CCPoint m_insertPoint;
    bool m_bInsertPointSet = false;
    CTTBoardNavigator* m_pNavigator = nullptr;  // retained while open
    CDrawView* m_pOverlay = nullptr;  // retained once made
    Tool m_tool = kMouseTool;
    struct OwnPen {
        cocos2d::ccColor3B colour;
        float width;
        float rubberSize;
        int opacity;
    };
    std::optional<OwnPen> m_ownPen;
    std::unique_ptr<CTTBoardEraser> m_pEraser;
    CDrawPanel* m_pJustAdopted = nullptr;         // the stroke finished by the touch that began last
    cocos2d::CCPoint m_overlayFirst;              // the first finger on the overlay, in world space
    CTouchBeginInfo* m_pOverlaySecond = nullptr;  // retained during a two-finger gesture on the overlay
    cocos2d::CCPoint m_overlaySecondNow;
    cocos2d::CCPoint m_overlayFirstStart;
};
