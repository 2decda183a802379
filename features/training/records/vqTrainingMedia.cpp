/*
 * Prepares introductions and posters for publishing by running them through the user interface's
 * own editor and picture list, created here without being put on a screen. The Collect functions
 * add local files to the batch, and the Write functions produce the upload documents. Both sides
 * read the same stored documents and do not change the record's text.
 */
#include "features/training/records/vqTrainingMedia.h"

#include "base/vqJson.h"
#include "engine/core/CCRetained.h"
#include "features/training/records/vqTrainingJson.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImageList.h"

namespace vqTrainingMedia {

namespace {

constexpr float kScratchSide = 512;
constexpr float kScratchWidth = 1000;
constexpr int kScratchGroup = 10;
constexpr int kAllInserts = 0x7fffffff;

// A text that parses but has no first node counts as no introduction, like an empty or oversized
// one.
bool ParseIntro(const std::string& intro, vqJson* content) {
    return !intro.empty() && intro.size() <= vqTrainingJson::kMaxDocumentText && content->parse(intro.c_str()) &&
           content->getNodeAt(0) != nullptr;
}

// A picture list over the document, outside any screen.
cocos2d::CCRetained<CLCImageList> PosterList(vqJson* posters) {
    cocos2d::CCRetained<CLCImageList> list{CLCImageList::create()};
    vqJson none;
    list->InitFromJson(posters ? posters : &none, kScratchWidth);
    return list;
}

}  // namespace

bool CollectIntroUploads(const std::string& intro, cocos2d::CCObject* batch) {
    vqJson content;
    // Without readable content there is nothing to upload, which is a success and not a failure.
    if (!ParseIntro(intro, &content))
        return true;
    CListView* list = CListView::create();
    if (!list || !list->InitWithViewSize(cocos2d::CCSize(kScratchSide, kScratchSide), CListView::kDirectionVertical, 0))
        return false;
    // These holders keep the list and the editor alive until the files are collected, as no scene
    // holds them.
    cocos2d::CCRetained<CListView> holder{list};
    cocos2d::CCRetained<CMultiContentEdit> editor{CMultiContentEdit::create()};
    editor->Init(kAppId, list, kScratchGroup, &content, kAllInserts);
    return editor->CollectUploadFiles(batch);
}

bool CollectPosterUploads(vqJson* posters, cocos2d::CCObject* batch) {
    return !posters || PosterList(posters)->AddUploadFiles(batch);
}

void WriteUploadIntro(vqJson* json, const char* key, const std::string& intro) {
    vqJson content;
    auto* normal = new vqJson();
    if (!ParseIntro(intro, &content) || !CMultiContentEdit::NormalizeContent(normal, &content)) {
        // NormalizeContent may have written something before it failed, so the object is emptied
        // first and then holds just an empty "list".
        normal->clear(true);
        normal->setEmptyArray("list");
    }
    json->setObject(key, normal, true);
}

// Null posters are allowed: PosterList then reads an empty document, and the key is still handed
// to the list for writing.
void WriteUploadPosters(vqJson* json, const char* key, vqJson* posters) {
    PosterList(posters)->SaveToJsonForUpload(json, key);
}

}  // namespace vqTrainingMedia
