#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqSideMenu;

// Who is told the answer kind a pupil picked.
class vqHWAnswerKindChooser {
public:
    virtual ~vqHWAnswerKindChooser() = default;
    // The tapped kind, 0 for cancel; the chooser starts it when its screen shows again.
    virtual void ChooseAnswerKind(int kind) = 0;
};

// The kinds of answer a homework accepts (bits of its submit-kind mask: 2 picture, 1 text, 4 voice,
// 8 video, 16 document, in that order), their captions and the answer editor's insert kinds they start,
// and the picker a pupil chooses one from when several are accepted.
class vqHWAnswerKinds : public cocos2d::CCObject {
public:
    static constexpr const char* kCancelIcon = "images/ico/delete.png";
    static constexpr int kTouchPriority = -200;

    // The accepted kinds' bits, in the table's order.
    static std::vector<int> Accepted(int submitType);
    // Their captions joined by the caesura text.
    static std::string Captions(int submitType);
    // The answer editor's insert kinds of one answer kind; 0 for another value.
    static int InsertKinds(int kind);

    // A side menu sliding in from the bottom with the kinds' icons and a cancel button; the tapped kind
    // (0 for cancel) is given to the chooser, whose screen keeps the picker while the menu shows. Null when
    // none opens.
    static vqHWAnswerKinds* ShowPicker(vqHWAnswerKindChooser* chooser, float width, const std::vector<int>& kinds);
    ~vqHWAnswerKinds() override;

    bool OnPick(int id, void* sender, void* value, void* userData);
    vqSideMenu* GetMenu() const { return menu; }

private:
    explicit vqHWAnswerKinds(vqHWAnswerKindChooser* chooser) : chooser(chooser) {}

    vqHWAnswerKindChooser* chooser;  // under the menu, alive while it shows
    vqSideMenu* menu = nullptr;  // retained
};
