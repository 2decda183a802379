#pragma once

class CLCBase;
class vqWorkData;
namespace cocos2d {
class CCNode;
}

// What a work card and its comment layer ask of their list.
class vqWorkDelegate {
public:
    enum WorkAction {
        kActionDelete = 1,
        kActionShare = 2,
        kActionFlower = 3,
        kActionPin = 4,
        kActionUnpin = 5,
        kActionSchool = 6,
        kActionClass = 7,
        kActionAuthor = 8,
    };
    virtual ~vqWorkDelegate() = default;
    // The comment widget of the work's comment layer; null for none.
    virtual CLCBase* createCommentView(vqWorkData* work) = 0;
    virtual void onCommentResized(vqWorkData* work, cocos2d::CCNode* commentLayer) = 0;
    virtual void scrollListBy(vqWorkData* work, cocos2d::CCNode* sender, float dy) = 0;
    virtual int onWorkAction(vqWorkData* work, cocos2d::CCNode* sender, int action, int value) = 0;
};
