#pragma once

#include "testing/ScopedService.h"
#include "ui/common/vqDynaTextServices.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace vqtest {

// Stands in for the nickname-text manager: keeps the bound texts and rewrites them when the test delivers
// a name, as the manager does when a fetch answers.
class RecordingDynaTexts : public vqDynaTextServices {
public:
    void BindText(std::string* text, std::function<void()> changed) override {
        if (text->find("#(") != std::string::npos)
            bound[text] = std::move(changed);
    }
    void Forget(const std::string* text) override { bound.erase(const_cast<std::string*>(text)); }

    // Replaces `code` by `name` in every bound text holding it.
    void Deliver(const std::string& code, const std::string& name) {
        for (auto& [text, changed] : bound) {
            if (size_t at = text->find(code); at != std::string::npos) {
                text->replace(at, code.size(), name);
                changed();
            }
        }
    }

    std::map<std::string*, std::function<void()>> bound;

private:
    ScopedService<vqDynaTextServices> registration_{this};
};

}  // namespace vqtest
