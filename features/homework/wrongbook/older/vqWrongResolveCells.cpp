/*
 * Makes the rows under one question and decides who may delete or rate its explanations. Append()
 * reads the record's resolves and pushes nodes in display order; Explanation() joins title, body
 * and author bar into one node. Taps come back through the caller's Handlers: the buttons carry
 * the question's id and their kind packed into one pointer, the author bars the explanation's id.
 * Nothing is kept here between calls.
 */
#include "features/homework/wrongbook/older/vqWrongResolveCells.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/vqOlderWrongCell.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor4B kTitleGround{215, 245, 215, 255};
constexpr ccColor3B kTitleText{40, 40, 40};
constexpr const char* kOfficialMark = "images/ico/guanfang.png";
constexpr const char* kMoreMark = "images/expand_down.png";

// The row is one and a half times as high as its label; label and mark are anchored at their left
// middle, so both centre on height / 2 whatever their own heights.
CCNode* TitleRow(int number, bool official, float width) {
    std::string text;
    FormatRscString(&text, "@wrong_resolve_title", number);
    auto* label = CCLabelTTF::create(text.c_str(), "宋体", vqOlderWrongCell::FontSize());
    label->setColor(kTitleText);
    const float height = label->getContentSize().height * 1.5f;
    CCLayerColor* row = CCLayerColor::create(kTitleGround, width, height);
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(vqOlderWrongCell::FontSize() / 2, height / 2));
    row->addChild(label);
    if (official) {
        // CCSprite::create gives null when the image cannot be loaded; the title then stands
        // without its mark.
        if (CCSprite* mark = CCSprite::create(kOfficialMark)) {
            mark->setAnchorPoint(CCPoint(0, 0.5f));
            mark->setPosition(CCPoint(
                label->getPositionX() + label->getContentSize().width + vqOlderWrongCell::FontSize() / 2,
                height / 2));
            row->addChild(mark);
        }
    }
    return row;
}

// The 64-bit time goes in as its low and high 32 bits, in that order: 0x100000005 becomes 5 and 1.
// An explanation without a score passes 0 for both the score and its count.
CLCInteraction* AuthorBar(const CWrongInfo& record, const CWrongResolve& explanation, float width,
                          const vqWrongResolveCells::Handlers& handlers) {
    CLCInteraction* bar = CLCInteraction::create();
    bar->authorId = explanation.userId;
    bar->canDeletePost = vqWrongResolveCells::MayDelete(record, explanation, handlers.viewer);
    bar->showRaterCount = false;
    // The score is kept as twice the stars: counted twice, it reads as stars. The rating always reports
    // its taps, so whoever may not rate is told why.
    bar->InitInteraction(static_cast<int>(explanation.time & 0xffffffff),
                         static_cast<int>(explanation.time >> 32), -1, false, -1,
                         explanation.HasScore() ? explanation.score : 0, explanation.HasScore() ? 2 : 0, -1,
                         -1, -1, true, false, false, false, 0, false, false, width);
    bar->Build();
    bar->event.SetHandler(handlers.target, handlers.bar,
                          reinterpret_cast<void*>(static_cast<intptr_t>(explanation.extId)));
    return bar;
}

// The parts are stacked in the order title, body, author bar. A tag of 1 puts the official mark in
// the title.
CCNode* Explanation(const CWrongInfo& record, const CWrongResolve& explanation, float width,
                    const vqWrongResolveCells::Handlers& handlers) {
    std::vector<CCNode*> parts{TitleRow(explanation.number, explanation.tag == 1, width)};
    vqJson body;
    // A body that is not JSON leaves the title and the author bar, so it can still be deleted.
    if (body.parse(explanation.body.c_str()))
        vqOlderWrongCell::AppendBody(&body, width, &parts);
    parts.push_back(AuthorBar(record, explanation, width, handlers));
    return vqOlderWrongCell::Stack(parts, width);
}

// With a mark, the sprite's right edge sits one font size in from the button's right edge, drawn
// above the button's other content by its z-order of 1.
CCNode* MakeButton(const std::string& text, float width, const vqWrongResolveCells::Handlers& handlers,
                   int commId, vqWrongResolveCells::Button kind, const char* mark = nullptr) {
    CLCButton* button = CLCButton::create();
    button->InitButton(text.c_str(), vqOlderWrongCell::FontSize(), width);
    button->Build();
    button->event.SetHandler(handlers.target, handlers.button,
                             vqWrongResolveCells::ButtonUserData(commId, kind));
    if (mark) {
        if (CCSprite* sprite = CCSprite::create(mark)) {
            sprite->setAnchorPoint(CCPoint(1, 0.5f));
            sprite->setPosition(
                CCPoint(width - vqOlderWrongCell::FontSize(), button->getContentSize().height / 2));
            button->addChild(sprite, 1);
        }
    }
    return button;
}

}  // namespace

namespace vqWrongResolveCells {

// Packs the id and the kind as id * 4 + kind, so a kind must stay below 4: id 25 with kAdd gives
// 102, which reads back as 102 / 4 = 25 and 102 % 4 = 2. The id is widened before the
// multiplication, which keeps large ids from overflowing an int where pointers have 64 bits.
void* ButtonUserData(int commId, Button button) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(commId) * 4 + button);
}

// Must mirror ButtonUserData(): a change of the factor there has to be made in both operations
// here.
void ReadButtonUserData(void* userData, int* commId, Button* button) {
    const auto value = reinterpret_cast<intptr_t>(userData);
    *commId = static_cast<int>(value / 4);
    *button = static_cast<Button>(value % 4);
}

// The test for 0 keeps a viewer who is not signed in from passing as the author of an explanation
// whose user id is 0. A firstPowerZone of 0 means the whole country; -1, no power, does not match.
bool MayDelete(const CWrongInfo& record, const CWrongResolve& explanation, const vqWrongViewer& viewer) {
    return record.canManage || (viewer.userId != 0 && viewer.userId == explanation.userId) ||
           viewer.firstPowerZone == 0;
}

// Here too a viewer id of 0 matches neither the question's user nor its proxy.
bool MayRate(const CWrongInfo& record, const vqWrongViewer& viewer) {
    return record.canManage ||
           (viewer.userId != 0 && (viewer.userId == record.userId || viewer.userId == record.proxyUserId));
}

// The toggle is pushed even when there are no explanations, with the total in its text; while
// collapsed it is the one row added.
void Append(const CWrongInfo& record, float width, const Handlers& handlers, std::vector<CCNode*>* parts) {
    const vqWrongResolves& resolves = record.resolves;
    std::string toggle;
    FormatRscString(&toggle, resolves.Expanded() ? "@wrong_list_resolve_hide" : "@wrong_list_resolve",
                    resolves.Total());
    parts->push_back(MakeButton(toggle, width, handlers, record.commId, kToggle));
    if (!resolves.Expanded())
        return;
    // Loaded() is indexed up to Shown(), so Shown() must not exceed the number of loaded
    // explanations.
    for (int i = 0; i < resolves.Shown(); ++i)
        parts->push_back(Explanation(record, resolves.Loaded()[i], width, handlers));
    if (resolves.ShowsMoreRow())
        parts->push_back(MakeButton(GetRscString("@wrong_list_more", ""), width, handlers, record.commId,
                                    kMore, kMoreMark));
    parts->push_back(
        MakeButton(GetRscString("@wrong_list_addresolve", ""), width, handlers, record.commId, kAdd));
}

}  // namespace vqWrongResolveCells
