/*
 * Provides the default factories for the class space's later screens and the one shared set that
 * holds them. Share, Move and MultiChoice wrap a new screen in a scene, while Permissions returns
 * a bare panel. A factory returns null when its screen cannot be created.
 */
#include "features/classspace/vqClassSpaceScreenFactories.h"

#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceMultiChoiceScene.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceSettingLayer.h"
#include "features/classspace/CClassSpaceShareScene.h"

namespace {

cocos2d::CCScene* Share(const CClassSpaceClassEntry& source, const CClassSpaceFileInfo& entry) {
    CClassSpaceShareScene* share = CClassSpaceShareScene::create();
    if (!share)
        return nullptr;
    share->AddChosen(entry);
    share->SetSource(source, false);
    return CEasyScene::SceneHolding(share);
}

cocos2d::CCScene* Move(const vqClassSpaceScreenFactories::MoveSource& source) {
    CClassSpaceMoveScene* picker = CClassSpaceMoveScene::create();
    if (!picker)
        return nullptr;
    picker->SetMoveSource(source.sourceFolder, source.folders, source.rscs, false);
    return CEasyScene::SceneHolding(picker);
}

cocos2d::CCNode* Permissions(const CClassSpaceFileInfo& entry) {
    CClassSpaceSettingLayer* panel = CClassSpaceSettingLayer::create();
    if (!panel)
        return nullptr;
    // The entry has to be set before Build, which lays out the panel for it; a failed Build yields
    // null and no half-made panel.
    panel->SetEntry(CClassSpaceScene::OfOpenSpace(), entry);
    if (!panel->Build())
        return nullptr;
    panel->EnsureTouchPriority(CClassSpaceSettingLayer::kPriority);
    panel->setVisible(true);
    return panel;
}

cocos2d::CCScene* MultiChoice(const CClassSpaceClassEntry&, const CClassSpaceFileInfo&) {
    CClassSpaceMultiChoiceScene* screen = CClassSpaceMultiChoiceScene::create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

}  // namespace

vqClassSpaceScreenFactories& vqClassSpaceScreenFactories::Get() {
    // The order must match the struct's members: share and multiChoice have the same signature, so
    // swapping them would still compile. The set is returned by mutable reference, which lets
    // vqScopedClassSpaceScreens replace it for every later caller.
    static vqClassSpaceScreenFactories factories{Share, Move, Permissions, MultiChoice};
    return factories;
}
