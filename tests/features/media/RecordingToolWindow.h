#pragma once

#include "features/media/tools/vqToolWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

// A tool window that records the messages it is sent or posted, paints aside; onMessage may answer them.
class RecordingToolWindow : public vqToolWindow {
public:
    struct Message {
        int message;
        intptr_t wParam, lParam;
    };

    intptr_t WindowProc(int message, intptr_t wParam, intptr_t lParam) override {
        if (message == vqToolMessage::kPaint)
            return 0;
        messages.push_back({message, wParam, lParam});
        if (onMessage)
            onMessage(messages.back());
        return 0;
    }
    bool Has(int message, intptr_t lParam) const {
        return std::any_of(messages.begin(), messages.end(),
                           [&](const Message& m) { return m.message == message && m.lParam == lParam; });
    }

    std::vector<Message> messages;
    std::function<void(const Message&)> onMessage;
};
