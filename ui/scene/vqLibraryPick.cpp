#include "ui/scene/vqLibraryPick.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <cstdint>

namespace {

constexpr const char* kSelect = "SelectRsc";
constexpr const char* kSpecialType = "RscSpecialType";
constexpr const char* kLimitType = "RscLimitType";
constexpr const char* kSelected = "SelectedRsc";
constexpr const char* kCanceled = "SelectRscCanceled";
constexpr int kDocumentsType = 51;
constexpr int kKindCount = 31;
// The one kind whose content lists its items in "item_array".
constexpr int kItemArrayKind = 128;

void* AsParam(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

bool NamesLocalFile(vqJson* item, const char* key) {
    return vqNamesLocalFile(item->getString(key, ""));
}

void AddDocumentsOf(vqJson* item, CCommonEditParamExtraInfoDoc* doc) {
    if (!item || item->getInt("type", 0) != kDocumentsType)
        return;
    const std::vector<vqJsonNode*>* entries = item->getArray("doclist");
    if (!entries)
        return;
    for (vqJsonNode* node : *entries) {
        vqJson* entry = node ? node->getObject() : nullptr;
        const char* rsc = entry ? entry->getString("rsc", "") : "";
        const char* name = entry ? entry->getString("name", "") : "";
        if (*rsc && *name && !vqNamesLocalFile(rsc))
            doc->AddDoc(rsc, name, 0);
    }
}

// Each entry of "item_array" carries its items as a JSON text of its own.
void AddDocumentsOfItemArray(vqJson* kind, CCommonEditParamExtraInfoDoc* doc) {
    const std::vector<vqJsonNode*>* entries = kind->getArray("item_array");
    for (size_t i = 0; entries && i < entries->size(); ++i) {
        vqJson* entry = (*entries)[i] ? (*entries)[i]->getObject() : nullptr;
        vqJson context;
        if (!entry || !context.parse(entry->getString("item_context", "")))
            continue;
        const std::vector<vqJsonNode*>* items = context.getArray("list");
        for (size_t j = 0; items && j < items->size(); ++j)
            AddDocumentsOf((*items)[j] ? (*items)[j]->getObject() : nullptr, doc);
    }
}

}  // namespace

bool vqLibraryPick::Open(int kinds) {
    vqSelectedRsc* stale = nullptr;
    TakeAnswer(&stale);
    if (stale)
        stale->release();
    SetGlobalParam(kSpecialType, AsParam(kinds));
    SetGlobalParam(kLimitType, AsParam(kinds));
    SetGlobalParam(kSelect, AsParam(1));
    cocos2d::CCLayer* library = GetRscServices().CreateNewRscScene();
    RemoveGlobalParam(kSpecialType);
    RemoveGlobalParam(kLimitType);
    RemoveGlobalParam(kSelect);
    cocos2d::CCScene* scene = library ? cocos2d::CCScene::create() : nullptr;
    if (!scene)
        return false;
    scene->addChild(library);
    scene->setUserData(library);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

int vqLibraryPick::TakeAnswer(vqSelectedRsc** selected) {
    auto* chosen = static_cast<vqSelectedRsc*>(GetGlobalParam(kSelected));
    const bool canceled = GetGlobalParam(kCanceled) != nullptr;
    if (!chosen && !canceled)
        return 0;
    RemoveGlobalParam(kSelected);
    RemoveGlobalParam(kCanceled);
    // The word the library left beside its choice lives in the chosen record.
    RemoveGlobalParam("RscTypeName");
    *selected = chosen;
    return chosen ? 1 : -1;
}

std::unique_ptr<vqJson> vqLibraryPick::TakeVideo(const vqSelectedRsc& selected) {
    vqJson content, details;
    vqJson* video = nullptr;
    if (content.parse(selected.content.c_str()) && content.getObject("weike", false)) {
        vqJson* lesson = content.getObject("weike", false);
        video = lesson->getObject("video", false) ? lesson->getObject("video", false) : lesson;
    } else if (details.parse(selected.details.c_str())) {
        video = details.getObject("video", false);
    }
    if (!video || NamesLocalFile(video, "rsc") || NamesLocalFile(video, "preview"))
        return nullptr;
    std::unique_ptr<vqJson> copy(video->clone());
    if (!copy)
        return nullptr;
    copy->remove("local", true);
    if (vqJson* music = copy->getObject("bg", false))
        music->remove("local", true);
    copy->setInt("fromrsc", 1);
    return copy;
}

void vqLibraryPick::TakeDocuments(const vqSelectedRsc& selected, CCommonEditParamExtraInfoDoc* doc) {
    vqJson content;
    if (!content.parse(selected.content.c_str()))
        return;
    for (int bit = 0; bit < kKindCount; ++bit) {
        const int kind = 1 << bit;
        if (selected.kinds != 0 && !(selected.kinds & kind))
            continue;
        const char* word = GetRscServices().RscTypeName(kind);
        vqJson* object = word ? content.getObject(word, false) : nullptr;
        if (!object)
            continue;
        if (selected.kinds == kItemArrayKind)
            AddDocumentsOfItemArray(object, doc);
        else
            AddDocumentsOf(object, doc);
    }
}
