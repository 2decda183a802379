#pragma once

#include "testing/ScopedService.h"
#include "ui/scene/vqRscServices.h"

#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The teaching-resource library as far as a resource's kind word: the words the test gives, by kind; the
// kinds asked, in order. Registered while it lives.
class RecordingRscServices : public vqRscServices {
public:
    const char* RscTypeName(int kind) override {
        asked.push_back(kind);
        const auto found = words.find(kind);
        return found == words.end() ? nullptr : found->second.c_str();
    }

    std::map<int, std::string> words;
    std::vector<int> asked;

private:
    ScopedService<vqRscServices> registered_{*this};
};

}  // namespace vqtest
