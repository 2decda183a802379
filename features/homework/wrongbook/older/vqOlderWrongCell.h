#pragma once

#include "features/homework/wrongbook/older/vqWrongResolveCells.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CWrongInfo;
class vqJson;

// The row of one question of the older book: its content, pictures and note, its status, reason and
// subject (three drop-downs for those who may manage it), who published it, and its interaction bar (when
// and how often collected; collect and, for those who may manage it, delete).
namespace vqOlderWrongCell {

enum Pair { kStatePair = 0, kReasonPair = 1, kCoursePair = 2 };

// Where the row's taps go: the bar's events with the question's id as user data, the drop-downs' with
// PairUserData (both to target); the publisher line's taps on the class or the user to lister.
struct Handlers {
    cocos2d::CCObject* target = nullptr;
    SEL_EventHandler bar = nullptr;
    SEL_EventHandler pair = nullptr;
    cocos2d::CCObject* lister = nullptr;
    SEL_EventHandler publisher = nullptr;
    vqWrongResolveCells::Handlers explanations;
};
void* PairUserData(int commId, int pair);
void ReadPairUserData(void* userData, int* commId, int* pair);

// Null when the question's content is not JSON or its "main" makes no control.
cocos2d::CCNode* Create(const CWrongInfo& record, float width, bool showOwner, const Handlers& handlers);

// The read-only controls of a body ("main", "imagelist", "note") that it holds, top first; false when
// "main" makes no control.
bool AppendBody(vqJson* body, float width, std::vector<cocos2d::CCNode*>* parts);
// The book's text size on this screen.
float FontSize();
// A text row of the book's font, wrapped at the width.
cocos2d::CCNode* TextRow(const std::string& text, float width);
// The parts one above the other in a node of the width.
cocos2d::CCNode* Stack(const std::vector<cocos2d::CCNode*>& parts, float width);

}  // namespace vqOlderWrongCell
