#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

class CNewRscInfo;

// What the teaching-resource screens ask of the notices: a new notice sharing a resource, written in the
// design the notices app runs in. Until the notices register, nothing opens.
class vqNoticeShareServices {
public:
    static constexpr const char* kServiceName = "vqNoticeShareServices";
    virtual ~vqNoticeShareServices() = default;

    // Pushes a composer holding the resource; typeName names the member of the resource's type JSON that
    // holds its video (may be empty). False when no composer opened.
    virtual bool ShareResourceInNotice(CNewRscInfo* /*resource*/, const std::string& /*typeName*/) { return false; }
};

inline vqNoticeShareServices& GetNoticeShareServices() {
    return vqServiceSlot<vqNoticeShareServices>::get();
}
