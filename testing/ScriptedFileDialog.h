#pragma once

// A file dialog that answers what the test scripted, in order (a cancel once the script runs out), and
// remembers every request it was shown.

#include "os/FileDialog.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vqtest {

class ScriptedFileDialog : public os::FileDialog {
public:
    std::optional<std::vector<std::string>> run(const Request& request) override {
        asked.push_back(request);
        if (answers.empty())
            return std::vector<std::string>{};
        std::vector<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::vector<std::string>> answers;
    std::vector<Request> asked;
};

}  // namespace vqtest
