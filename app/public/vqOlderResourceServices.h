#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCScene;
}

// What a survey template of the library brings: its title, its note and its content text, whose "list"
// holds the question records.
struct vqSurveyTemplate {
    std::string title;
    std::string note;
    std::string content;
};

// The teaching-resource library of the older design, as other features open it. Until that feature
// registers it there is no resource list.
class vqOlderResourceServices {
public:
    static constexpr const char* kServiceName = "vqOlderResourceServices";
    virtual ~vqOlderResourceServices() = default;

    // A new scene with the resource list of one resource type (5 survey templates, 6 campaign templates),
    // the business modules read first; null when it cannot be shown.
    virtual cocos2d::CCScene* CreateResourceList(int /*rscType*/) { return nullptr; }
    // The survey template a resource record (the named parameter "RscInfo") holds; false when it holds none.
    virtual bool ReadSurveyTemplate(void* /*rscInfo*/, vqSurveyTemplate* /*out*/) { return false; }
};

inline vqOlderResourceServices& GetOlderResourceServices() {
    return vqServiceSlot<vqOlderResourceServices>::get();
}
