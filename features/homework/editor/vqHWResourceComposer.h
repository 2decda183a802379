#pragma once

#include "app/public/vqHomeworkComposerServices.h"
#include "features/homework/common/vqHomeworkNotifiers.h"

// Authoring's composer for the teaching resources: a new flip-class homework from a resource, whose
// publish leaves "usetest" for the viewer that opened it, so that the viewer counts one use.
class vqHWResourceComposer : public vqHomeworkComposerServices, public vqEditorNotifier {
public:
    cocos2d::CCLayer* CreateComposerFromResource(CNewRscInfo* resource) override;
    bool OnEditorChanged(int code, vqFlipClassItem* item) override;
};
