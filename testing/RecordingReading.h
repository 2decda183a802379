#pragma once

#include "app/public/vqReadingServices.h"
#include "base/vqJson.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the reading features: keeps each phone-tool action with its message's text.
class RecordingReading : public vqReadingServices {
public:
    struct Action {
        int action;
        std::string message;
    };
    bool SendPhoneToolAction(int action, vqJson* message) override {
        std::string text;
        if (message)
            message->toString(&text);
        actions.push_back({action, text});
        return true;
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const Action& a : actions)
            out.push_back(a.action);
        return out;
    }
    std::vector<Action> actions;
};

}  // namespace vqtest
