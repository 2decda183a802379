#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "ui/widgets/base/CLCBase.h"

// Pops down to the nearest scene whose page is a Page, or as far as there is.
template <class Page>
void PopToBureauPage() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    int count = director->getSceneStackCount();
    while (count > 1) {
        cocos2d::CCScene* scene = director->getSceneStackLevelScene(count - 1);
        if (scene && dynamic_cast<Page*>(scene->getUserObject()))
            break;
        --count;
    }
    director->popToSceneStackLevel(count);
}

// Keeps a control that CLCBase::TakeOut handed over retained: the slot holds it from then on.
template <class T>
void HoldTakenOut(cocos2d::CCRetained<T>& slot, CLCBase* takenOut) {
    slot.reset(dynamic_cast<T*>(takenOut));
    if (takenOut)
        takenOut->release();
}
