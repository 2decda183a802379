#pragma once

#include "testing/ScopedService.h"
#include "ui/common/vqAppDispatchServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Records the URIs and links screens hand the application object: each kind answers as `runs` says, and a
// URI run with a wait answers waitAnswer.
class RecordingAppDispatch : public vqAppDispatchServices {
public:
    int RunURIAndWait(const char* uri) override {
        waitedUris.emplace_back(uri);
        return waitAnswer;
    }
    bool RunPageUri(const std::string& uri) override {
        pageUris.push_back(uri);
        return runs;
    }
    bool RunMessageUri(const std::string& uri) override {
        messageUris.push_back(uri);
        return runs;
    }

    bool runs = true;
    int waitAnswer = -1;
    std::vector<std::string> waitedUris;
    std::vector<std::string> pageUris;
    std::vector<std::string> messageUris;

private:
    ScopedService<vqAppDispatchServices> registration_{this};
};

}  // namespace vqtest
