/*
 * Keeps the state of one content edit from its start to its result JSON. A start call clears the
 * JSON left by an earlier edit and sets the type, after which OpenEditor either begins a pick or
 * pushes an edit screen, handing over the record itself. Picked media gather in the image, doc,
 * audio and video members, and BuildResultFromPicked turns them into JSON that SetResult takes
 * over. The record deletes its two JSON objects itself, while the media lists are reference
 * counted.
 */
#include "ui/scene/CCommonEditParamInfo.h"

#include "base/vqJson.h"
#include "ui/common/CDocInfo.h"
#include "ui/common/CImageRscInfo.h"
#include "ui/scene/CCommonEditHelper.h"
#include "ui/scene/vqEditScreens.h"

#include <cmath>

// create() returns an autoreleased array, so without the retain below it would be gone once the
// pool drains.
CCommonEditParamExtraInfoImage::CCommonEditParamExtraInfoImage() : images(cocos2d::CCArray::create()) {
    images->retain();
}

CCommonEditParamExtraInfoImage::~CCommonEditParamExtraInfoImage() {
    images->release();
}

// A null path is stored as an empty string, because assigning a null pointer to a std::string is
// undefined. The array keeps the new entry alive.
bool CCommonEditParamExtraInfoImage::AddImage(const char* path, int width, int height) {
    CImageRscInfo* info = CImageRscInfo::create();
    info->rsc = path ? path : "";
    info->width = width;
    info->height = height;
    images->addObject(info);
    return true;
}

CCommonEditParamExtraInfoDoc::CCommonEditParamExtraInfoDoc() : docs(cocos2d::CCArray::create()) {
    docs->retain();
}

CCommonEditParamExtraInfoDoc::~CCommonEditParamExtraInfoDoc() {
    docs->release();
}

bool CCommonEditParamExtraInfoDoc::AddDoc(const char* path, const char* name, int flag) {
    CDocInfo* info = CDocInfo::create();
    info->path = path ? path : "";
    info->name = name ? name : "";
    info->flag = flag;
    docs->addObject(info);
    return true;
}

void CCommonEditParamExtraInfoDoc::SetFileFilter(const char* text) {
    fileFilter = text ? text : "";
}

// Leaves recorded as it is, so whoever sets the audio has to set that flag as well when it matters
// to the result.
void CCommonEditParamExtraInfoAudio::SetAudio(float seconds, const char* file) {
    path = file ? file : "";
    duration = seconds;
}

CCommonEditParamInfo* CCommonEditParamInfo::create() {
    auto* record = new CCommonEditParamInfo();
    record->autorelease();
    return record;
}

CCommonEditParamInfo::~CCommonEditParamInfo() {
    delete inputJson;
    delete resultJson;
}

// Resets the JSON, the flow settings and done, but not the options or the media lists. A caller
// can therefore fill those before starting, and a record used again still holds its earlier picks.
void CCommonEditParamInfo::Start(int type, void* owner, bool note, bool afterPick) {
    delete inputJson;
    inputJson = nullptr;
    delete resultJson;
    resultJson = nullptr;
    contentType = type;
    target = owner;
    withNote = note;
    editAfterPick = afterPick;
    done = false;
}

bool CCommonEditParamInfo::EditNew(int type, void* owner, bool note, bool afterPick) {
    Start(type, owner, note, afterPick);
    return IsEditableType();
}

// The type is read from json before Start runs. json must not be an object this record already
// holds, since Start deletes both of those.
bool CCommonEditParamInfo::EditJson(vqJson* json, void* owner, bool note, bool afterPick) {
    Start(json ? json->getInt("type", 0) : 0, owner, note, afterPick);
    inputJson = json;
    return IsEditableType();
}

// Only the outcome of the lookup counts here; the screen it fills in is dropped.
bool CCommonEditParamInfo::IsEditableType() const {
    vqEditScreen screen;
    return GetEditScreenOfType(contentType, &screen);
}

bool CCommonEditParamInfo::OpenEditor() {
    vqEditScreen screen;
    if (!GetEditScreenOfType(contentType, &screen))
        return false;
    const bool picked = contentType == kImageList || contentType == kAudio || contentType == kImage ||
                        contentType == kVideo || contentType == kDocuments;
    // A new kImage edit goes to the pick, while the same type started with EditJson has content to
    // show and goes straight to its screen.
    if (picked && !inputJson)
        return CCommonEditHelper::BeginPick(this);
    return PushEditScreen(screen, this);
}

// Takes ownership of json. Setting the same object again must do nothing, or the delete below
// would destroy the object that is then stored. Null clears the result.
void CCommonEditParamInfo::SetResult(vqJson* json) {
    if (json == resultJson)
        return;
    delete resultJson;
    resultJson = json;
}

// True means that the type is handled, not that a result exists: with nothing usable picked,
// resultJson stays as it was.
bool CCommonEditParamInfo::BuildResultFromPicked() {
    vqJson* built = nullptr;
    switch (contentType) {
        case kAudio:
            if (!audio.path.empty() && audio.duration > 0) {
                built = new vqJson();
                built->setInt("type", kAudio);
                built->setStdString("rsc", audio.path);
                // Seconds become whole milliseconds, so 12.5 is written as 12500. Rounding matters
                // because a float product can fall just below the whole number.
                built->setInt("d", static_cast<int>(std::lround(audio.duration * 1000)));
                if (audio.recorded)
                    built->setInt("record", 1);
            }
            break;
        case kImage:
            // The result's type can differ from contentType: three pictures picked for kImage (23)
            // give a kImageList (21).
            built = BuildFromImages();
            break;
        case kVideo:
            if (!video.path.empty()) {
                built = new vqJson();
                built->setInt("type", kVideo);
                built->setStdString("local", video.path);
            }
            break;
        case kDocuments:
            built = BuildFromDocs();
            break;
        default:
            return false;
    }
    if (built)
        SetResult(built);
    return true;
}

// One picture as a single image; two or more as an image list.
vqJson* CCommonEditParamInfo::BuildFromImages() const {
    const unsigned count = image.images->count();
    if (count == 0)
        return nullptr;
    auto* json = new vqJson();
    if (count == 1) {
        auto* info = static_cast<CImageRscInfo*>(image.images->objectAtIndex(0));
        // A single image needs a path and a positive size; otherwise there is no result at all.
        if (info->rsc.empty() || info->width <= 0 || info->height <= 0) {
            delete json;
            return nullptr;
        }
        json->setInt("type", kImage);
        json->setStdString("image", info->rsc);
        json->setInt("w", info->width);
        json->setInt("h", info->height);
        return json;
    }
    json->setInt("type", kImageList);
    for (unsigned i = 0; i < count; ++i) {
        auto* info = static_cast<CImageRscInfo*>(image.images->objectAtIndex(i));
        auto* item = new vqJson();
        item->setStdString("rsc", info->rsc);
        item->setInt("w", info->width);
        item->setInt("h", info->height);
        if (!info->url.empty())
            item->setStdString("url", info->url);
        // The clone leaves the picked entry with its own video object.
        if (info->video)
            item->setObject("video", info->video->clone(), true);
        json->appendObjectToArray("imagelist", item, true);
    }
    return json;
}

// Returns null for an empty list, which the caller takes as no new result. Otherwise the entries
// keep the order in which they were added.
vqJson* CCommonEditParamInfo::BuildFromDocs() const {
    const unsigned count = doc.docs->count();
    if (count == 0)
        return nullptr;
    auto* json = new vqJson();
    json->setInt("type", kDocuments);
    for (unsigned i = 0; i < count; ++i) {
        auto* info = static_cast<CDocInfo*>(doc.docs->objectAtIndex(i));
        auto* item = new vqJson();
        item->setStdString("rsc", info->path);
        item->setStdString("name", info->name);
        // Only files from this computer are uploaded when the content is published.
        item->setBool("draft", info->flag == 1);
        json->appendObjectToArray("doclist", item, true);
    }
    return json;
}
