#pragma once

#include "runtime/CVQEvent.h"

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CWrongInfo;

// The row of one question of the older book: its content, pictures and note, its status, reason and
// subject, and who published it.
namespace vqOlderWrongCell {

// Null when the question's content is not JSON or its "main" makes no control.
cocos2d::CCNode* Create(const CWrongInfo& record, float width, bool showOwner, cocos2d::CCObject* target,
                        SEL_EventHandler handler);

}  // namespace vqOlderWrongCell
