/*
 * Places a letter in a square box with one touch and keeps the process-wide letter counter in
 * step. The constructor takes a letter from the counter, while copying or reading a saved letter
 * gives that one back and uses the other. The box is held as four corner points, UpdateFrame turns
 * it into the content size, and BuildShape takes the font size from there. One label node is kept
 * for the object's life and attached again after each rebuild.
 */
#include "features/teachtool/board/objects/CTTDrawObjectAngleNo.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cstring>

using cocos2d::CCPoint;

namespace {

char g_nextLetter = 'A';

char takeLetter() {
    char letter = g_nextLetter;
    g_nextLetter = letter >= 'Z' ? 'A' : static_cast<char>(letter + 1);
    return letter;
}

void stepLetterBack() {
    // The exact inverse of takeLetter, including the wrap: from "A" it goes back to "Z".
    g_nextLetter = g_nextLetter <= 'A' ? 'Z' : static_cast<char>(g_nextLetter - 1);
}

}  // namespace

CTTDrawObjectAngleNo* CTTDrawObjectAngleNo::create() {
    return vqCreateDrawObject<CTTDrawObjectAngleNo>();
}

void CTTDrawObjectAngleNo::ResetLetterCounter() {
    g_nextLetter = 'A';
}

CTTDrawObjectAngleNo::CTTDrawObjectAngleNo() : letter(takeLetter()) {
    flags = kLineItem | kDuplicateItem | kRotateHandle | kCornerHandles;
}

CTTDrawObjectAngleNo::~CTTDrawObjectAngleNo() {
    if (label != nullptr) {
        label->release();
    }
}

bool CTTDrawObjectAngleNo::CopyFrom(const CTTDrawObjectBase& other) {
    // The constructor of this copy took a letter it will not show. With "D" next, copying a "B"
    // moves the counter to "E" and back to "D", and the copy shows "B".
    stepLetterBack();
    CTTDrawObjectBase::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CTTDrawObjectAngleNo*>(&other)) {
        letter = source->letter;
        // BuildShape sets the text when it makes the label and not afterwards, so an existing
        // label has to be changed here.
        if (label != nullptr) {
            label->setString(std::string(1, letter).c_str());
        }
    }
    return true;
}

bool CTTDrawObjectAngleNo::WriteKindJson(vqJson* json, cocos2d::CCArray* /*resources*/) {
    char text[2] = {letter, 0};
    return json->setString("letter", text);
}

bool CTTDrawObjectAngleNo::ReadKindJson(vqJson* json, float /*sx*/, float /*sy*/) {
    const char* text = json->getString("letter", "");
    // A saved letter is kept so the figure reopens as it was; the letter the construction took is given back.
    if (std::strlen(text) == 1 && text[0] >= 'A' && text[0] <= 'Z') {
        stepLetterBack();
        letter = text[0];
    }
    return true;
}

bool CTTDrawObjectAngleNo::OnTouchBegan(float x, float y) {
    if (state != kCreating) {
        return CTTDrawObjectBase::OnTouchBegan(x, y);
    }
    CCPoint world(x, y);
    cocos2d::CCNode* parent = getParent();
    touchStartInParent = parent != nullptr ? parent->convertToNodeSpace(world) : world;
    positionAtTouchStart = getPosition();
    moved = false;
    CCPoint p = convertToNodeSpace(world);
    // Half the side of the box. At a design scale of 1 a touch at local (100, 100) gives corners
    // from 82.5 to 117.5, a box of 35 by 35.
    float c = 35 * GetScreenStateServices().GetDesignScales().x / 2;
    points = {CCPoint(p.x - c, p.y - c), CCPoint(p.x - c, p.y + c), CCPoint(p.x + c, p.y + c),
              CCPoint(p.x + c, p.y - c)};
    // FinishCreate fires the created event, and this reference keeps the object alive for the two
    // calls after it, whatever a listener does.
    retain();
    FinishCreate();
    // Has to come before Redraw, since BuildShape reads the content size set here.
    UpdateFrame();
    Redraw(false);
    release();
    return true;
}

bool CTTDrawObjectAngleNo::FinishCreate() {
    if (points.size() > 3) {
        Complete(true);
    }
    return true;
}

bool CTTDrawObjectAngleNo::UpdateCenter() {
    if (points.size() < 3) {
        return false;
    }
    // Corners 0 and 2 are opposite, so their midpoint is the centre of the box.
    anchor = CCPoint((points[0].x + points[2].x) / 2, (points[0].y + points[2].y) / 2);
    handlePoints.clear();
    return true;
}

bool CTTDrawObjectAngleNo::BuildShape() {
    const cocos2d::CCSize& size = getContentSize();
    float fontSize = std::min(size.width, size.height);
    if (label == nullptr) {
        label = cocos2d::CCLabelTTF::create(std::string(1, letter).c_str(), "\xE5\xAE\x8B\xE4\xBD\x93",
                                            std::max(fontSize, 1.0f));
        if (label == nullptr) {
            return false;
        }
        // The object's own reference lets the label outlive the removal of all children at the
        // start of each rebuild.
        label->retain();
    }
    if (fontSize > 0) {
        label->setFontSize(fontSize);
    }
    label->setColor(GetDrawColor(lineColor));
    label->setPosition(CCPoint(size.width / 2, size.height / 2));
    // True after each rebuild has cleared the children; the same label is then attached again.
    if (label->getParent() == nullptr) {
        addChild(label);
    }
    return true;
}

bool CTTDrawObjectAngleNo::HitTest(CCPoint world) {
    if (CTTDrawObjectBase::HitTest(world)) {
        return true;
    }
    CCPoint local = convertToNodeSpace(world);
    const cocos2d::CCSize& size = getContentSize();
    // The whole box counts as a hit, not just the strokes of the letter. Testing in local
    // coordinates makes it follow rotation.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}
