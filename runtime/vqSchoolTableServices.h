#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// The school's subjects and school system.
class vqSchoolTableServices {
public:
    static constexpr const char* kServiceName = "vqSchoolTableServices";
    virtual ~vqSchoolTableServices() = default;

    // The name of a subject of the school's subject table; false when the table has none.
    virtual bool FindSubjectName(int /*subjectId*/, std::string* /*name*/) { return false; }
    // Ones digit: the years of primary school (5 or 6), tens digit: those of junior school; 0 when not set.
    virtual int GetSchoolSystemCode() { return 0; }
};

inline vqSchoolTableServices& GetSchoolTableServices() {
    return vqServiceSlot<vqSchoolTableServices>::get();
}
