#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCClippingNode;
class CCSprite;
}  // namespace cocos2d
class vqDownloadImageNode;

// One picture: a local file, a remote picture fetched by resource path or URL, or the logo of a user
// (clipped to a circle) or group (a default group logo becomes a mosaic of member logos). In content
// (type 20, "rsc") a picture of a post, tappable to open the viewer or, while editing, to pick another.
class CLCImage : public CLCBase {
public:
    class CLCUserVipLogoNode;
    class CLCDyncmicImageListNode;

    static constexpr int kTypeCode = 20;
    // Download-node events are fired again shifted by this, with the control as data.
    static constexpr int kNodeEventBase = 4000;
    static constexpr int kPictureTag = 102;
    static constexpr int kClipFrameTag = 100;

    CREATE_FUNC(CLCImage);
    bool init() override;
    CLCImage();
    ~CLCImage() override;

    virtual bool Setup(const char* path, int width, int height, float layoutWidth);
    virtual bool InitWithRect(cocos2d::CCSize size, cocos2d::CCPoint position, cocos2d::ccColor3B color);

    void SetImageFile(const char* path);
    // Tints the picture: the one shown now and the next ones.
    void SetImageColor(const cocos2d::ccColor3B& colour);
    void SetImageURL(const char* url);
    // The picture of the url with its natural size known ahead, so the box keeps its proportion until it
    // arrives; false when the url names no picture.
    bool SetImageURLWithSize(const char* url, int width, int height);
    void SetUserLogo(int id, bool isGroup);
    void SetFileName(const char* name) { cacheFileName = name ? name : ""; }
    // Null leaves a picture off; "" chooses the circle stencil or its frame. Used from the next picture.
    bool SetClipImages(const char* stencil, const char* frame);
    void ClearImage();
    void Reset();
    void Reload();
    cocos2d::CCSize GetImageSize();
    void SetMemberIds(int count, const int* ids);
    // Whether the shown logo's cached file is the server's default picture (an empty cache path counts as
    // default, a missing or unreadable file as not).
    bool IsDefaultLogo();
    // Asks the key-value store for "vqimage0-n"; a reply naming a picture ("resname" in its JSON value)
    // shows it, unless another picture was set meanwhile. Always true.
    bool LoadKeyValueImage(int n);
    // Shows a mosaic of these member logos over the control (at most nine).
    void ShowMemberMosaic(const std::vector<int>& ids);

    void setContentSize(const cocos2d::CCSize& size) override;
    void setOpacity(cocos2d::GLubyte opacity) override;
    cocos2d::GLubyte getOpacity() override { return imageOpacity; }

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool InitFromWidget(cocos2d::ui::Widget* widget, const cocos2d::CCPoint& offset) override;
    bool CopyFrom(const CLCBase* src) override;
    bool BuildContent() override;
    // The shown picture goes with the rest of the content.
    void Clear() override;
    bool ReleaseContent(bool fromParent) override;
    bool RestoreContent(bool fromParent) override;
    void ResetBeforeInit() override;
    bool IsEmpty() override { return path.empty(); }
    const std::string& GetTypeText() const { return path; }
    bool UsesImageViewer() override { return true; }
    void InsertImage(const char* path, int width, int height) override;
    bool AddUploadFiles(cocos2d::CCObject* batch) override;
    // The picture menu of an editing screen: take, pick or copy another picture, then the common entries.
    void OnDefaultClick() override;
    void OnPictureMenu(cocos2d::CCObject* sender, int type);
    // The pick mode the screen's pickers run in for a picture control.
    static constexpr int kPicturePickMode = 1;

    std::string path;
    std::string cacheFileName;
    int imageWidth = 0;
    int imageHeight = 0;
    bool altPickers = false;
    int userId = 0;
    int groupId = 0;
    bool isLocalFile = false;
    bool deferDownload = true;
    cocos2d::CCNode* imageNode = nullptr;
    cocos2d::GLubyte imageOpacity = 255;
    cocos2d::CCArray* mosaicNodes = nullptr;
    std::vector<int> memberIds;
    cocos2d::ccColor3B imageColor = {255, 255, 255};
    bool downloading = false;
    std::string clipStencilPath;
    std::string clipFramePath;
    cocos2d::CCClippingNode* clipNode = nullptr;
    cocos2d::CCSprite* clipFrame = nullptr;
    // The VIP badges over a user's logo (a child of the control).
    CLCUserVipLogoNode* vipNode = nullptr;
    // The size a built remote picture is shown at when its width exceeds 0.1; else it fits the content.
    cocos2d::CCSize displaySize;

private:
    // A logo never goes into cacheFileName: it keeps the cache place of its reference.
    void BeginPicture(const char* source, bool localFile);
    vqDownloadImageNode* MakeDownloadNode(const std::string& source, bool intoCacheFile, int width = 0,
                                          int height = 0);
    // Puts the node in place of the picture and starts it; false for none.
    bool ShowDownloadNode(vqDownloadImageNode* node);
    void ApplyClip(cocos2d::CCNode* node);
    // The clip node (with its frame) or the picture itself at the bottom left, under the children.
    void PlacePicture(cocos2d::CCNode* picture);
    void AddVipBadges(cocos2d::CCNode* logo);
    // A user whose profile changed since the logo was cached gets it fetched anew.
    void DropChangedUserLogo(const std::string& reference);
    void ShowFromName(const std::string& widgetName, const std::string& fallbackFile);
    void ShowOwnLogo(int id, bool isGroup) { SetUserLogo(id, isGroup); }
    bool OnImageNodeEvent(int id, void* p1, void* p2, void* userData);
    void ShowFirstMembers(const std::vector<int>& ids);
    void OnZoneMembers(bool ok, const std::vector<int>& ids, void* userData);
    bool OnBuiltImageEvent(int id, void* p1, void* p2, void* userData);
    void RestorePicture();
    void OnKeyValueImage(int result, void* userData, const char* text);
    // Counts the pictures set, so a late answer can tell whether it is still wanted.
    intptr_t pictureChanges = 0;
    bool listedAsOwnLogo = false;
};
