#pragma once

#include "features/homework/wrongbook/older/vqWrongViewer.h"
#include "runtime/CVQEvent.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CWrongInfo;
class CWrongResolve;

// The explanations' rows under a question of the older book: the button that shows or hides them and,
// while they show, the explanations of the shown batches (title, body and author bar), the "more" row
// and the button that adds one.
namespace vqWrongResolveCells {

enum Button { kToggle = 0, kMore = 1, kAdd = 2 };

// Where the taps go: the three buttons' with ButtonUserData, the author bars' events with the
// explanation's id as user data.
struct Handlers {
    cocos2d::CCObject* target = nullptr;
    SEL_EventHandler button = nullptr;
    SEL_EventHandler bar = nullptr;
    vqWrongViewer viewer;
};
void* ButtonUserData(int commId, Button button);
void ReadButtonUserData(void* userData, int* commId, Button* button);

// Who manages the question, who wrote the explanation, and who manages the book everywhere.
bool MayDelete(const CWrongInfo& record, const CWrongResolve& explanation, const vqWrongViewer& viewer);
// The question's user, or who entered it, or whoever manages it.
bool MayRate(const CWrongInfo& record, const vqWrongViewer& viewer);

void Append(const CWrongInfo& record, float width, const Handlers& handlers,
            std::vector<cocos2d::CCNode*>* parts);

}  // namespace vqWrongResolveCells
