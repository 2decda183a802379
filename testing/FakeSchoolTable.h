#pragma once

#include "runtime/vqSchoolTableServices.h"
#include "testing/ScopedService.h"

#include <map>
#include <string>

namespace vqtest {

// The school's subject table and school system as a test sets them.
class FakeSchoolTable : public vqSchoolTableServices {
public:
    bool FindSubjectName(int subjectId, std::string* name) override {
        auto found = subjects.find(subjectId);
        if (found == subjects.end())
            return false;
        *name = found->second;
        return true;
    }
    int GetSchoolSystemCode() override { return schoolSystem; }

    std::map<int, std::string> subjects;
    int schoolSystem = 0;

private:
    ScopedService<vqSchoolTableServices> registration_{this};
};

}  // namespace vqtest
