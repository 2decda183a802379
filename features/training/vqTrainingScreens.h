#pragma once

#include "engine/core/CCRetained.h"

#include <functional>

namespace cocos2d {
class CCScene;
}
class CMoocType;
class CTrainingCommentInfo;
class CTrainingInfo;

// The screens the training home opens that other parts of the directory provide: the institution detail
// and the institution editor. While a slot is empty the user is told the screen is not in this version.
struct vqTrainingScreens {
    using TypeList = cocos2d::CCRetainedList<CMoocType>;

    static vqTrainingScreens& Get();

    // The detail of the record (read in full), over the home's type catalogue.
    std::function<cocos2d::CCScene*(CTrainingInfo* record, const TypeList* types)> detailScene;
    // Opens the editor for a new institution of one of the types.
    std::function<void(const TypeList* types)> openNewEditor;
    // The detail of one comment, with its thumbs and replies.
    std::function<cocos2d::CCScene*(CTrainingCommentInfo* comment)> commentScene;
};
