#include "features/homework/answering/vqHWWorksOrder.h"

#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::vector<std::string> names;  // the works' display names, in arrival order
    std::vector<size_t> ascending;
    std::vector<size_t> descending;
};

// Initials are compared byte by byte: a name whose initials start another's comes first, equal initials keep
// their arrival order either way, and initials of any length order alike.
TEST(WorksOrder, NamesOrderByTheirInitialsByteByByteAndTiesKeepArrivalOrder) {
    const Case cases[] = {
        {"short initials", {"Bob", "Bo", "bob", "\xE5\xBC\xA0\xE4\xBC\x9F", ""}, {4, 1, 0, 2, 3}, {3, 0, 2, 1, 4}},
        {"a name of more than eight initials among them",
         {"Bob", "Bo", "Alexandria Smith", "bob", "\xE5\xBC\xA0\xE4\xBC\x9F", ""},
         {5, 2, 1, 0, 3, 4},
         {4, 0, 3, 1, 2, 5}},
        {"eight initials and seven", {"Abcdefgh", "Abcdefg", "Abcdefgh"}, {1, 0, 2}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        vqtest::RecordingNames names;
        vqtest::ScopedService<vqNameServices> named{names};
        std::vector<vqHWWorksOrder::Work> works;
        for (size_t i = 0; i < c.names.size(); ++i) {
            vqHWWorksOrder::Work work;
            work.uid = 100 + static_cast<int>(i);
            works.push_back(work);
            names.NameArrived(work.uid, false, c.names[i]);
        }
        EXPECT_EQ(vqHWWorksOrder::Sort(works, vqHWWorksOrder::kName, true), c.ascending) << c.what;
        EXPECT_EQ(vqHWWorksOrder::Sort(works, vqHWWorksOrder::kName, false), c.descending) << c.what;
    }
}

}  // namespace
