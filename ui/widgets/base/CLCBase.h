#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/vqItemTouchTarget.h"
#include "ui/widgets/base/CInsertObjectDelegate.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/vqListCellControl.h"

#include <string>

class vqDownloadImageNode;

namespace cocos2d {
class CCArray;
class CCLabelTTF;
class CCSprite;
namespace extension {
class CCScrollView;
}
namespace ui {
class Widget;
}
}  // namespace cocos2d
class CDownloadTask;
class CListView;
class vqDownloadImageNode;
class vqImageViewerTool;
class vqJson;

// The base of every control: a typed, named, ordered element of a screen or of a content list that
// builds its content lazily, releases and restores it as lists scroll, saves itself back to content JSON
// and reports touches to its screen as numbered events through its own CVQEvent.
//
// Node type bit 0 marks a control; tree walks descend only into such nodes.
class CLCBase : public CLCBaseLayer,
                public vqItemTouchTarget,
                public vqListCellControl,
                public CInsertObjectDelegate {
public:
    static constexpr int kControlNodeType = 1;
    static constexpr int kSceneNodeType = 18347;
    static constexpr float kNoCachedOrigin = 1e10f;
    // The family and weight every control's labels are made in.
    static constexpr const char* kControlFont = "宋体";
    static constexpr int kControlFontWeight = 700;

    enum Event {
        kEventClick = 1000,
        kEvent1001 = 1001,
        kEvent1002 = 1002,
        kEventBuilt = 1003,
        kEventImageTouch = 1004,
        kEventItemTouch = 1005,
        kEvent1006 = 1006,
        kEvent1007 = 1007,
        kEvent1008 = 1008,
        kEvent1009 = 1009,
        kEventNotify = 1010,
        kEventItemLongPress = 1011,
    };

    CLCBase();
    ~CLCBase() override;
    bool init() override;

    // Whether the node is a control (node type bit 0).
    static bool IsControl(cocos2d::CCNode* node);
    static CLCBase* AsControl(cocos2d::CCObject* object);

    // Engine overrides.
    void onEnter() override;
    void onExit() override;
    void visit() override;

    // Content and life cycle.
    virtual cocos2d::CCArray* GetItems();
    virtual void SetLayoutWidth(float width);
    virtual bool InitFromJson(vqJson* item, float width);
    virtual bool SaveToJson(vqJson* json, const char* key);
    virtual bool SaveToJsonForUpload(vqJson* json, const char* key) { return SaveToJson(json, key); }
    virtual bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset);
    virtual bool CopyFrom(const CLCBase* src);
    bool ReleaseContent(bool fromParent) override;
    bool RestoreContent(bool fromParent) override;
    bool IsContentReleased() const override { return contentReleased; }
    // The group and id of the control's order key (layoutOrder, layoutSubOrder).
    bool GetListKey(int* group, int* id) const override;
    bool NeedsBuildForSize() override { return lazyBuild && !everBuilt; }
    bool BuildForSize() override { return Build(); }
    virtual bool CanBuild() { return true; }
    // Makes the control's own content and sets contentNode; a bare control has none.
    virtual bool BuildContent() { return false; }
    virtual bool Build();
    virtual bool OnContentBuilt() { return true; }
    virtual void Clear();
    virtual bool IsBuilt() const { return !lazyBuild || built; }
    virtual bool IsVisibleInScrollView(cocos2d::extension::CCScrollView* view, float margin);
    virtual void ResetBeforeInit() {}
    virtual bool IsEmpty() { return true; }
    // Adds the local files of the control's content to the post's upload batch; false when one cannot be.
    virtual bool AddUploadFiles(cocos2d::CCObject* /*batch*/) { return true; }

    // Tree.
    virtual void MoveChildren(float dx, float dy);
    // The nearest screen above the control (node type 18347), or null.
    cocos2d::CCNode* GetOwnerScene();
    // The nearest list view above the control, or null.
    CListView* GetOwnerListView();
    // The two values the owner screen gives the uploads of its controls' files; 0 without a screen.
    int GetSceneUploadValueA();
    int GetSceneUploadValueB();
    virtual CLCBase* FindByName(const char* text);
    virtual void SetAnchorPointKeepPosition(const cocos2d::CCPoint& anchor);
    // Stacks the visible child controls top-down by (layoutOrder, layoutSubOrder).
    virtual void LayoutChildren(bool recursive);
    virtual void SetSize(const cocos2d::CCSize& size) { setContentSize(size); }
    virtual cocos2d::CCSize GetSize() { return getContentSize(); }
    void SetLayoutOrder(int order, int subOrder, int keepTop);
    // A null text removes the caption; "@key" is looked up in "RscStrings"; a font size of 0 keeps the
    // current one. Shown at the next build.
    bool SetCaption(const char* text, bool sepLine, float fontSize, const cocos2d::ccColor3B& color);
    // "@key" is looked up in "RscStrings".
    void SetTagText(const char* text);
    // A picture tag at the top left.
    void SetShrinkTag();
    // Greys a text tag and stops it taking taps; a picture tag only turns inactive.
    void DisableTag();
    // Kinds 1-4 pick a card picture; any other kind removes it and answers false.
    bool SetRoundBackground(int kind, const cocos2d::ccColor3B& color);
    bool BuildTag();

    // The list of viewable pictures the control adds its pictures to (retained); a content's controls may
    // share one.
    void SetImageViewer(vqImageViewerTool* viewer);
    // Whether the builder of a content list hands the control the list's shared viewer.
    virtual bool UsesImageViewer() { return false; }
    // Whether the content starts right of a picture tag rather than under it: a picture may carry the
    // mark on its corner, a text would lose its first letters under it.
    virtual bool KeepsContentBesideTagPicture() const { return false; }
    virtual void OnViewerImagesChanged() {}
    // A picture a tap opens in the viewer, or whose link it runs: what an image list knows of it.
    struct ImageRecord {
        std::string path;
        int width = 0;
        int height = 0;
        std::string link;
        void* userData = nullptr;
    };
    // Registers the picture node as viewable: false (nothing done) when the control is not viewable and
    // there is no link. A picture with a link keeps it apart from the viewer's list.
    bool AddViewableImage(vqDownloadImageNode* node, const char* link, void* userData);
    bool AddViewableImageRecord(cocos2d::CCNode* node, const ImageRecord& record);
    // A completed tap fires 1004 (this, node); unhandled, it runs the picture's link or opens the viewer.
    virtual void OnImageTouch(cocos2d::CCNode* node, int phase);
    // The handler given to downloadTask: finished plays (TogglePlay), failed says so; reports of any other
    // task are ignored.
    bool OnResourceDownloaded(int state, void* p1, void* task, void* userData);
    // Cancels downloadTask, stops its reports and lets it go.
    void DropDownloadTask();
    // A control's notice ("@key" texts looked up): white on the control teal, closed by a touch.
    static void ShowControlMessage(const char* text);
    // The same notice with the buttons (CTouchClearMsg flags), whose answer goes to the target.
    static void ShowControlQuestion(const char* text, int buttons, cocos2d::CCObject* target,
                                    SEL_EventHandler handler);

    // Touch handlers registered by the control and its subclasses.
    void OnItemTouch(cocos2d::CCNode* node, int phase) override;
    virtual void OnClick(cocos2d::CCNode* node, int phase);
    virtual void OnTouch1001(cocos2d::CCNode* node, int phase);
    virtual void OnTouch1002(cocos2d::CCNode* node, int phase);
    virtual void OnTouch1006(cocos2d::CCNode* node, int phase);
    virtual void OnTouch1007(cocos2d::CCNode* node, int phase);
    virtual void OnTouch1008(cocos2d::CCNode* node, int phase);
    virtual void OnTouch1009(cocos2d::CCNode* node, int phase);
    virtual void OnNotify(cocos2d::CCNode* node, int phase);
    virtual void OnTouchToggle(cocos2d::CCNode* node, int phase);
    virtual void TogglePlay() {}
    virtual void OnDefaultClick() {}
    virtual void OnProgressExtraButton() {}
    // The media bar's buttons: 1000 play, 1001 pause, 1002 the extra button; false for any other. The
    // value is the bar's (the target seconds of a seek, 1003), null for buttons without one.
    virtual bool OnProgressBarButton(int buttonId, float* value);
    // What the media bar offers; media controls answer for themselves.
    virtual bool ShowsDiscBar() { return false; }
    virtual bool ShowsFullScreenButton() { return false; }
    virtual bool ShowsDownloadEntry() { return false; }
    virtual bool ShowsTrackEntry() { return false; }
    int GetPlayStateId() const { return playState == 1 ? 1001 : 1000; }

    // The factory: layout widgets, content items and copies become controls (null when they cannot).
    static CLCBase* CreateFromWidget(const cocos2d::CCPoint& offset, cocos2d::ui::Widget* widget);
    // The size of the control CreateFromWidget makes of the widget now: its box at the layout's scale.
    static cocos2d::CCSize SizeOverWidget(cocos2d::ui::Widget* widget);
    static CLCBase* CreateFromJson(vqJson* item, float width);
    static CLCBase* Clone(const CLCBase* src);
    // A template control of a layout, retained and taken out of its tree so that only its clones show;
    // null stays null. The caller releases it.
    static CLCBase* TakeOut(CLCBase* control);
    // The control of that name below parent taken out as a hidden template (TakeOut); null when none.
    static CLCBase* TakeTemplate(CLCBase* parent, const char* name);
    static bool IsValidType(int code);
    // 40 design units at the design scale of the first use, kept for the whole run.
    static float GetDefaultGap();
    // The separator bar's height of every control that keeps one: 4 design units, at least 2.
    static int GetDefaultSepBarHeight(float designScale);
    // "save_flag" of "s.json" in the share folder, read once per run (0 when missing or broken).
    static int GetSaveFlag();
    // Replaces the word for this run (ContentSaveOptions sets it around one save).
    static void SetSaveFlag(int flag);
    static int ReadSaveFlag(const std::string& shareDir);
    // A picture's natural side from content: below 1 or past 20000 it is unknown (0).
    static int ReadPictureSide(vqJson* item, const char* key);
    // A reference from the content InitFromJson reads; one naming a file of this computer is dropped ("")
    // unless the content is the user's own.
    std::string ReadContentReference(vqJson* item, const char* key) const;
    // A new picture node for the content's pictures: the user's own content shows its files of this
    // computer, as picked, before they are uploaded. Null without a provider.
    vqDownloadImageNode* CreateContentPictureNode() const;
    // The widget's name up to its first "&".
    static std::string GetWidgetBaseName(cocos2d::ui::Widget* widget);

    CVQEvent event;

    cocos2d::CCSize size;
    float designScale = 1;
    float layoutWidth = 0;
    float borderRatio = 0.75f;
    float gap = 0;
    float borderGap = 0;
    float lrBorderGap = 0;
    float tbBorderGap = 0;
    bool allowNoGap = false;
    cocos2d::ccColor3B layerColor = {255, 255, 255};
    bool autoClearOnExit = true;
    bool canInsertBefore = false;
    bool canMove = false;
    bool canDelete = false;
    bool canUpload = false;
    bool needsRebuild = false;
    bool relayoutOnRebuild = false;
    bool clearingOnExit = false;
    cocos2d::CCNode* contentNode = nullptr;
    float contentWidth = -1;
    std::string caption;
    float captionFontSize = 35;
    bool captionSepLine = false;
    int captionAlign = 0;
    cocos2d::ccColor3B captionColor = {128, 128, 128};
    float duration = 0;
    int playState = 0;
    bool editable = false;
    bool lazyBuild = true;
    bool viewable = true;
    cocos2d::CCPoint cachedOrigin{kNoCachedOrigin, 0};
    bool built = false;
    bool everBuilt = false;
    bool shown = false;
    int layoutOrder = 0;
    int layoutSubOrder = 0;
    int keepTopDistance = 0;
    // Whose content InitFromJson read, recorded then: every later use of the stored content (building,
    // uploading, saving) goes by it, not by the origin in force at that later moment.
    vqContentOrigin contentOrigin = vqContentOrigin::Outside;
    bool IsOwnContent() const { return contentOrigin == vqContentOrigin::Own; }
    std::string name;
    bool contentReleased = false;
    bool touchEnabledAfterBuild = true;
    cocos2d::CCNode* captionNode = nullptr;
    cocos2d::CCLabelTTF* captionLabel = nullptr;
    // Fixed width of the caption column beside the content (0: the caption's own width).
    float captionWidth = 0;
    // Caption beside the content: 0 top, 1 centred, 2 half its height above the row's bottom.
    int captionVAlign = 1;
    int sepBarHeight = 2;
    cocos2d::ccColor3B sepBarColor = {245, 245, 245};
    // The tag box: a text at the top right on the caption line, or a picture at the top left.
    cocos2d::CCNode* tagNode = nullptr;
    cocos2d::CCLabelTTF* tagLabel = nullptr;
    float tagFontSize = 35;
    std::string tagText;
    std::string tagIconPath;
    bool tagActive = true;
    cocos2d::ccColor3B tagActiveTextColor = {33, 33, 33};
    cocos2d::ccColor3B tagInactiveTextColor = {166, 166, 166};
    cocos2d::ccColor3B tagBorderColor = {211, 211, 211};
    cocos2d::ccColor3B tagFillColor = {215, 245, 215};
    float tagPadding = 10;
    int tagKind = 1;  // 1 text, 2 picture
    // The nine-slice card picture and its cap insets (SetRoundBackground).
    std::string roundImagePath;
    cocos2d::CCRect roundCapInsets;
    cocos2d::ccColor3B roundColor = {255, 255, 255};
    // A plain card under the content, drawn only when cardInsetX exceeds 0.1.
    float cardInsetX = 0;
    float cardInsetY = 0;
    cocos2d::ccColor3B cardColor = {0, 0, 0};
    cocos2d::GLubyte cardOpacity = 0;
    // The media time bar, made by Build for a control with a duration.
    bool hasProgressBar = false;
    bool progressBarVisible = true;  // hidden: laid over the bottom edge of the content
    bool progressBarAllowed = true;
    int progressBarOption = 0;
    cocos2d::CCNode* progressBar = nullptr;
    vqImageViewerTool* imageViewer = nullptr;
    bool ownsImageViewer = false;  // made by this control; dropped with its content
    bool openViewerOnImageTap = true;
    // Cells of pictures that carry a link (retained): from image records, and from picture nodes.
    cocos2d::CCArray* linkImagesA = nullptr;
    cocos2d::CCArray* linkImagesB = nullptr;
    // A resource the control is fetching before it can play it (retained).
    CDownloadTask* downloadTask = nullptr;
    // A badge drawn at the top-left corner of the content box (retained).
    cocos2d::CCNode* deleteBadge = nullptr;
    void SetDeleteBadge(cocos2d::CCNode* badge);
    // The build makes the content a touch target calling OnItemTouch: after the control's other targets
    // with touchAppend, else as the control's background.
    bool contentTouchable = false;
    bool touchAppend = false;
    // A picture on the content (or the caption) whose tap calls OnNotify (event 1010): a sprite kept
    // across builds (retained), else a file made into a sprite at each build. Beside the content it takes
    // a column of its own; fitted, it takes the height of what holds it.
    cocos2d::CCSprite* backgroundSprite = nullptr;
    std::string backgroundImagePath;
    bool backgroundBesideContent = true;
    bool backgroundFitHeight = false;
    bool backgroundOnCaption = false;
    // The second value is not used.
    void SetBackgroundImage(const char* path, int, bool onCaption);
    // Null leaves no background picture.
    void SetBackgroundSprite(cocos2d::CCSprite* sprite, bool fitHeight, bool onCaption);

protected:
    // Places the built content below the top margin and sizes the control around it.
    virtual void BuildDecorations();
    // Places what a control shows between its caption and its content, top-down from the cursor (negative y
    // until the build lifts everything), and leaves the cursor below it.
    virtual void OnBeforeDecorations(cocos2d::CCPoint& /*cursor*/) {}
    // Places what a control shows below its content, top-down from the cursor, and leaves the cursor below it.
    virtual void OnAfterDecorations(cocos2d::CCPoint& /*cursor*/) {}
    // Takes the widget's box scaled by the layout factors, anchored at the bottom left where the widget's
    // anchor put it; answers the widget's anchor offset, from which its children are placed.
    cocos2d::CCPoint PlaceOverWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset);
    // A copy takes the source's place: its anchor, position, size, opacity and colour.
    void TakePlaceOf(CLCBase* source);
    // The colour and opacity of a layout panel's background (a widget that is no panel: transparent),
    // kept in layerColor too.
    void TakeWidgetBackground(cocos2d::ui::Widget* widget);
    // A widget whose screen set "%s_Widget_DisableTouch" for it shows as it is but takes no touches.
    static bool IsWidgetTouchDisabled(const std::string& widgetName);
    void FireWithOrder(int id);
    // Hands a text that may hold nickname codes to the nickname-text manager; the control rebuilds when
    // the manager rewrites it. Each bound text is forgotten before it is replaced and when the control dies.
    void BindDynamicText(std::string* text);
    static void ForgetDynamicText(const std::string* text);

private:
    bool RegisterViewableImage(cocos2d::CCNode* node, const ImageRecord& record, cocos2d::CCArray*& linkList);
    void BuildCaption();
    // Each places one element top-down below y and returns the new y.
    float PlaceCaptionLine(float x, float y);
    float PlaceSeparatorBar(float y);
    float PlaceContentBesideCaption(float x, float y);
    float PlaceTagLine(float y);
    float PlaceContent(float x, float y);
    cocos2d::CCNode* MakeCard(float height);
    void BuildProgressBar();
    // The background picture of this build (null for none), its column already taken from the content.
    cocos2d::CCSprite* PrepareBackground();
    void PlaceBackground(cocos2d::CCSprite* picture);
    void AddContentTouchTargets();
    float PlaceProgressBar(float x, float y);
    bool OnProgressBarEvent(int id, void* p1, void* p2, void* userData);
    float TagRight() const;
    // How far a picture tag pushes the content right (0 when the content stands under it).
    float TagPictureIndent() const;
};

// The control of that name under parent as a T; null for a null parent, no such control or another kind.
template <typename T>
T* FindChildAs(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->FindByName(name)) : nullptr;
}

// Orders list rows by their controls' order keys (layoutOrder, layoutSubOrder, keepTopDistance): the
// difference of the first keys that differ; rows that are not controls compare equal.
int CompareControlOrder(cocos2d::CCNode** a, cocos2d::CCNode** b);
