/*
 * Takes the user from a picked kind of work, through a picked medium and the common editor, to the
 * publishing scene. Each step is started by the callback of the one before: the kind menu opens
 * the media menu, a medium starts an edit run, and a scheduled check waits for that run to be
 * done. publishType carries the kind across the steps, and editParam holds the run while it is
 * waited for. The result reaches the publishing scene through global parameters that are set only
 * around its creation.
 */
#include "features/talentshow/home/vqArtShowPublishFlow.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "features/talentshow/publish/vqNewArtShowEditScene.h"
#include "features/talentshow/view/vqArtShowTypeMenu.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

using namespace cocos2d;

namespace {

struct Medium {
    int id;
    const char* image;
    int contentType;
    int sources;  // of the picture or audio pick
};

// Each id that MediaOf returns needs a row here, because the media menu takes its image straight
// from the row found.
constexpr Medium kMedia[] = {
    {1, "images/multicontent/photo.png", CCommonEditParamInfo::kImage,
     CCommonEditParamExtraInfoImage::kSourceCamera},
    {2, "images/multicontent/pickphoto.png", CCommonEditParamInfo::kImage,
     CCommonEditParamExtraInfoImage::kSourceAlbumMany},
    {3, "images/multicontent/capture.png", CCommonEditParamInfo::kImage,
     CCommonEditParamExtraInfoImage::kSourceCapture},
    {10, "images/multicontent/audio.png", CCommonEditParamInfo::kAudio,
     CCommonEditParamExtraInfoAudio::kSourceRecord},
    {11, "images/multicontent/pickaudio.png", CCommonEditParamInfo::kAudio,
     CCommonEditParamExtraInfoAudio::kSourceMp3},
    {16, "images/multicontent/pickvideo.png", CCommonEditParamInfo::kVideo, 0},
};

const Medium* FindMedium(int id) {
    for (const Medium& medium : kMedia) {
        if (medium.id == id)
            return &medium;
    }
    return nullptr;
}

}  // namespace

vqArtShowPublishFlow* vqArtShowPublishFlow::create() {
    auto* flow = new vqArtShowPublishFlow();
    flow->bottomMenu.reset(vqBottomButtonMenu::create());
    flow->autorelease();
    return flow;
}

vqArtShowPublishFlow::~vqArtShowPublishFlow() {
    StopChecking();
}

// A type without a case gets an empty list, and OnPublishTypePicked then stops without opening a
// second menu. Type 103, for example, offers the two audio items and video but no pictures.
std::vector<int> vqArtShowPublishFlow::MediaOf(int type) {
    switch (type) {
        case 101:
        case 102:
        case 104:
        case 107:
        case 108:
        case 111:
            return {1, 2, 3, 16};
        case 109:
        case 112:
            return {1, 2, 3};
        case 110:
            return {16};
        case 103:
        case 105:
        case 106:
            return {10, 11, 16};
        case 199:
            return {1, 2, 3, 10, 11, 16};
        default:
            return {};
    }
}

bool vqArtShowPublishFlow::Start() {
    CLCMultiNodeButton* types = CLCMultiNodeButton::create();
    FillArtShowTypeMenu(types);
    return bottomMenu->Open(types, [this](int type) { OnPublishTypePicked(type); });
}

bool vqArtShowPublishFlow::CloseMenu() {
    return bottomMenu->Close();
}

void vqArtShowPublishFlow::OnPublishTypePicked(int type) {
    const std::vector<int> media = MediaOf(type);
    if (media.empty())
        return;
    publishType = type;
    CLCMultiNodeButton* items = CLCMultiNodeButton::create();
    for (int id : media)
        items->AddImage(FindMedium(id)->image, id);
    // The media items go into the same bottomMenu as the kinds, so CloseMenu serves both steps.
    bottomMenu->Open(items, [this](int id) { OnPublishMediaPicked(id); });
}

void vqArtShowPublishFlow::OnPublishMediaPicked(int id) {
    const Medium* medium = FindMedium(id);
    if (!medium)
        return;
    // Ends the wait for an earlier run first, so that at most one run is retained and checked at a
    // time.
    StopChecking();
    CCommonEditParamInfo* run = CCommonEditParamInfo::create();
    if (!run->EditNew(medium->contentType, nullptr, false, true))
        return;
    if (medium->contentType == CCommonEditParamInfo::kImage) {
        run->image.sources = medium->sources;
        run->image.viewMode = 9;
        run->image.allowViewOne = false;
    } else if (medium->contentType == CCommonEditParamInfo::kAudio) {
        run->audio.sources = medium->sources;
    }
    if (!run->OpenEditor())
        return;
    // The run is kept only once its editor has opened; after the returns above, editParam is still
    // null from StopChecking.
    editParam = run;
    editParam->retain();
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqArtShowPublishFlow::CheckEditResult), this, 0, false);
}

void vqArtShowPublishFlow::CheckEditResult(float) {
    if (editParam && !editParam->done)
        return;
    CCommonEditParamInfo* run = editParam;
    // StopChecking releases editParam and sets it to null, so this extra retain keeps the run
    // alive until the result has been handed on.
    if (run)
        run->retain();
    StopChecking();
    // A cancelled edit opens nothing.
    if (run && run->resultJson) {
        // OpenEditor reads the member, so the run is lent to it for the call and cleared before
        // the retain taken above is given back.
        editParam = run;
        OpenEditor(publishType);
        editParam = nullptr;
    }
    if (run)
        run->release();
}

void vqArtShowPublishFlow::StopChecking() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqArtShowPublishFlow::CheckEditResult), this);
    CC_SAFE_RELEASE_NULL(editParam);
}

void vqArtShowPublishFlow::OpenEditor(int type) {
    SetGlobalParam(vqNewArtShowEditScene::kTypeParam, GlobalParamInt(type));
    SetGlobalParam(CCommonEditParamInfo::kParamName, editParam);
    vqNewArtShowEditScene* editor = vqNewArtShowEditScene::create();
    // The scene reads both parameters while it is created and retains the run itself, so they can
    // go at once, also when creation returned null.
    RemoveGlobalParam(vqNewArtShowEditScene::kTypeParam);
    RemoveGlobalParam(CCommonEditParamInfo::kParamName);
    if (editor)
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(editor));
}
