#pragma once

#include "engine/core/CCNode.h"

#include <functional>
#include <string>

class CLCBase;
class CLCCheckButton;
class CLCEdit;

// The reasons a channel's manager gives for refusing an article: one of five exclusive boxes, the last
// with a text of its own. Send hands the cause over and closes; a tap beside the dialog closes it.
class vqNewsRefuseDialog : public cocos2d::CCNode {
public:
    static constexpr const char* kLayout = "ui/NewsScene/qxzbtgyy.json";
    static constexpr int kReasons = 5;
    static constexpr int kPriority = -300;
    using Send = std::function<void(const std::string& cause)>;

    // Null when the layout cannot be made.
    static vqNewsRefuseDialog* create(Send send);
    ~vqNewsRefuseDialog() override;

    // The cause as it would be sent now: the checked box's label, the typed text (trimmed) for the last
    // box, the "not filled in" text when that is empty or nothing is checked.
    std::string Cause();
    CLCBase* Tree() const { return m_pTree; }

private:
    vqNewsRefuseDialog() = default;
    bool Init(Send send);
    bool onBoxClicked(int id, void* p1, void* p2, void* userData);
    bool onSendClicked(int id, void* p1, void* p2, void* userData);
    void onBackgroundTouch(cocos2d::CCNode* node, int phase);
    void Close();

    CLCBase* m_pTree = nullptr;
    CLCCheckButton* m_boxes[kReasons] = {};
    CLCEdit* m_pText = nullptr;
    cocos2d::CCNode* m_pFrame = nullptr;
    int m_nChoice = -1;
    Send m_send;
};
