#pragma once

namespace cocos2d {
class CCLayer;
}
class CNewRscInfo;

// The homework composer as the older library opens it: the record named "RscInfo", and the part of it
// named by "RscTypeName" when set (else its own kind), handed to homework authoring in the form authoring
// reads a resource in.
class vqOlderHomeworkComposer {
public:
    // Null without a record, for a part no kind is named by, or when authoring makes no composer.
    static cocos2d::CCLayer* Create();
    // A new record (autoreleased) of the kind the word names, whose content keeps the items and the video
    // under that word, as the current library files them; null when no kind has that word.
    static CNewRscInfo* AsResource(const CNewRscInfo& record, const char* word);
};
