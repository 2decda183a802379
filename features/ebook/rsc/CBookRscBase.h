#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CBookRscMainInfo;
struct vqRscDownloadItem;
class CDownloadFiles;
class CUploadFiles;
class vqJson;

// One teaching resource of a chapter: a document, picture, picture set, audio clip, video or test. Holds
// what the kinds share (kind, name, page placement, origin, upload and highlight state); each kind reads and
// writes its JSON form, names its file and opens itself.
class CBookRscBase : public cocos2d::CCObject {
public:
    enum Kind { kDocument = 1, kImage = 2, kImageList = 3, kAudio = 4, kVideo = 5, kTest = 6 };

    // The kind's resource (autoreleased) by "medtype", or null for another kind or a form that does not
    // parse. With nameFromPath an empty display name becomes the title of the resource's file. Outside
    // content (the current content origin) names no local file.
    static CBookRscBase* CreateFromJson(vqJson& json, bool nameFromPath);

    ~CBookRscBase() override;

    virtual bool ParseJson(vqJson& json);
    virtual bool ToJson(vqJson& out, bool withOrigin) const;
    // The control form shown by the content pop-up; false for kinds without one.
    virtual bool ToContentJson(vqJson& /*out*/) const { return false; }
    // A copy made from the resource's JSON form (autoreleased); a resource added in this run keeps its
    // upload with it.
    CBookRscBase* Clone() const;
    virtual bool IsSameFile(const CBookRscBase* other) const;
    // The file reference, or null.
    virtual const char* GetPath() const { return nullptr; }
    virtual bool HasFile() const { return true; }
    // Only resources that need an upload queue anything.
    virtual bool AddUploads(CUploadFiles* uploads);
    // The files a download of the resource fetches, each with the name to save it under (empty: the
    // address's); false when it has none.
    virtual bool CollectDownloads(std::vector<vqRscDownloadItem>* out) const;
    bool AddDownloads(CDownloadFiles* downloads) const;
    bool Open();

    // The nodes that show the resource (autoreleased; null when one cannot be made). Sizes are in points.
    // In a list: a document's row or a media tile, by kind.
    virtual cocos2d::CCNode* CreateListCell(float /*height*/, float /*width*/) { return nullptr; }
    // The height CreateListCell's node of that width takes, known before it is made.
    virtual float ListCellHeight(float /*width*/) const { return 0; }
    // The kind's icon (size minus 16 square) over the name in one line, size minus 16 wide and size high.
    cocos2d::CCNode* CreateTile(float size);
    // A square: the document-kind icon, or the kind's preview.
    virtual cocos2d::CCNode* CreateIcon(float /*size*/) { return nullptr; }
    // A row 80/220 of the width high: the icon, the name and the info bar, framed (asMedia: the media tile).
    cocos2d::CCNode* CreateDocCell(float height, float width, bool asMedia);
    // The preview on top, the info bar under it and the name at the foot, the frame behind the preview.
    cocos2d::CCNode* CreateMediaCell(float width);
    static float DocCellHeight(float width);
    static float MediaCellHeight(float width);
    cocos2d::CCNode* CreateDocIcon(float size);
    cocos2d::CCNode* CreatePreviewIcon(float size);
    // size by 0.8 size: the picture, the kind's placeholder with the play mark, or the document frame.
    virtual cocos2d::CCNode* CreatePreview(float /*size*/) { return nullptr; }
    // The favourite mark (tag kFavouriteMarkTag), the favourite and download counts and, at the right, the
    // open or download mark (tag kOpenMarkTag), on white; marks unit points high at most.
    cocos2d::CCNode* CreateInfoBar(float height, float width, float unit);
    static constexpr int kInfoBarTag = 7;
    static constexpr int kFavouriteMarkTag = 1;
    static constexpr int kOpenMarkTag = 2;

    void SetOrigin(CBookRscMainInfo* origin);
    CBookRscMainInfo* GetOrigin() const { return m_pOrigin; }
    void SetKindLabel(const char* label);
    const std::string& GetKindLabel() const { return m_strKindLabel; }
    // The name a list shows: the display name, or the kind label when the name is empty or only an id.
    std::string GetShownName() const;
    int GetKind() const { return m_nKind; }

    std::string name;
    int pageNo = -1;
    float x = 0;
    float y = 0;  // from the bottom of the page
    bool needsUpload = false;
    bool highlighted = false;
    cocos2d::ccColor3B highlightColour = {0, 0, 0};

protected:
    explicit CBookRscBase(int kind) : m_nKind(kind) {}
    // Documents only: opens the cached file, or downloads it first.
    bool OpenDocument();
    // Whether a reference from this resource's form may be used: outside content names no local file.
    static bool UsableReference(const std::string& reference);
    // The previews the kinds share: a picture node on grey, a placeholder picture, the document frame.
    cocos2d::CCNode* CreatePicturePreview(float size, const std::string& reference, int width, int height,
                                          bool moreMark) const;
    cocos2d::CCNode* CreatePlaceholderPreview(float size, const char* picture) const;
    cocos2d::CCNode* CreateFramePreview(float size) const;
    // The play mark in front of a preview, a quarter of its width, in from its bottom left corner.
    static void AddPlayMark(cocos2d::CCNode* preview);

private:
    virtual bool OpenByKind();

    CBookRscMainInfo* m_pOrigin = nullptr;  // retained
    int m_nKind;
    std::string m_strKindLabel;
    bool m_bNameFromNote = false;
};

// One file of a download: its address and the name it is saved under.
struct vqRscDownloadItem {
    std::string url;
    std::string name;
};

// "999+" from 1,000 on, else the number.
std::string FormatRscCount(int count);
