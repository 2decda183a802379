#pragma once

#include "engine/core/ui/Widget.h"
#include "ui/widgets/content/CLCEdit.h"

#include <vector>

namespace cocos2d {
class CCLabelTTF;
namespace ui {
class Button;
}
}  // namespace cocos2d

// A reply to a notice: a header naming whom the reply goes to (a choice when several may get it), a Send
// and an Add button, over the text. Send uploads the files the reply names and then reports it ready
// (3001); the screen reads GetContent() and selectedId.
class CLCReplyTo : public CLCEdit {
public:
    static constexpr int kEventReady = 3001;
    static constexpr int kReplyFlags = 96;
    // The addressee who is everyone.
    static constexpr int kEveryone = 0;

    CREATE_FUNC(CLCReplyTo);
    CLCReplyTo();
    ~CLCReplyTo() override;

    // The signed-in user and ids already present are left out.
    void AddCandidate(int userId);
    // The reply starts empty and grows to five lines.
    void SetLayoutWidth(float width) override;
    bool BuildContent() override;
    void Clear() override;

    void OnTargetTap(cocos2d::CCNode* node, int phase);
    bool OnTargetChosen(int id, void* select, void* node, void* userData);
    void OnSendClicked(cocos2d::CCObject* sender, int phase);
    void OnUploadStep(int step, void* userData);
    void OnAddClicked(cocos2d::CCObject* sender, int phase);

    cocos2d::CCLabelTTF* replyLabel = nullptr;
    cocos2d::CCNode* targetLabel = nullptr;
    std::vector<int> candidates;
    int selectedId = -1;
    cocos2d::ui::Button* sendButton = nullptr;
    cocos2d::ui::Button* addButton = nullptr;
    // The running upload batch (one reference held).
    cocos2d::CCObject* uploads = nullptr;

protected:
    void OnBeforeDecorations(cocos2d::CCPoint& cursor) override;

private:
    cocos2d::CCLabelTTF* MakeHeaderLabel(const char* key);
    // The addressee's name, tappable when there is a choice.
    cocos2d::CCNode* MakeTargetLabel();
    cocos2d::ui::Button* MakeButton(const char* title, cocos2d::ui::SEL_TouchEvent handler);
    // Collects the files the reply names into a new batch and starts it; false (nothing running) when one
    // of them cannot be queued.
    bool StartUploads(const std::string& markup);
    // The batch leaves the box; it goes at the end of the frame, after whoever reported has returned.
};
