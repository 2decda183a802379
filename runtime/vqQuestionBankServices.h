#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <string>

// Where an outline look-up starts: stage, subject, the textbook and its chapter levels.
struct vqOutlineRequest {
    int64_t stage = 0;
    int64_t subject = 0;
    int64_t publisher = 0;
    int64_t volume = 0;
    int64_t chapter = 0;
    int64_t section = 0;
    int64_t smallSection = 0;
    int64_t tinySection = 0;
    bool needChild = false;
};

// The question bank's outlines (one per app id) and knowledge lists of the homework subsystem, which
// registers the provider; until then no look-up is accepted. An accepted look-up answers once, later, on
// the UI thread, with the JSON text for the page. UI thread only.
class vqQuestionBankServices {
public:
    static constexpr const char* kServiceName = "vqQuestionBankServices";
    using Answer = std::function<void(const std::string& answer)>;
    virtual ~vqQuestionBankServices() = default;

    virtual bool RequestOutline(int /*appId*/, const vqOutlineRequest& /*request*/, Answer /*answer*/) { return false; }
    virtual bool RequestKnowledgeList(int /*appId*/, int64_t /*stage*/, int64_t /*subject*/, Answer /*answer*/) {
        return false;
    }
    virtual bool RequestKnowledgeListFromChapter(int /*appId*/, int64_t /*indexId*/, Answer /*answer*/) {
        return false;
    }
};

inline vqQuestionBankServices& GetQuestionBankServices() {
    return vqServiceSlot<vqQuestionBankServices>::get();
}
