#pragma once

#include "features/live/vqLiveChatView.h"

#include <string>

// The first design's chat lines: the second design's view and lines, where every message is a text that
// follows the name (no records, attachments or gifts), a message that comes while the view is away is not
// shown, and every message brings the list to its end. UI thread only.
class vqLiveChatView : public vqLiveVideoV2::vqLiveChatView {
public:
    // The templates are the layout's rows "Panel_my" and "Panel_others"; null when either lacks its labels.
    static vqLiveChatView* create(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines);

    // senderName null for the user's own message, else the label to show.
    void addMessage(const std::string& text, const char* senderName);

private:
    vqLiveChatView(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines);
};
