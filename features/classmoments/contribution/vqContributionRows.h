#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CLCBase;
class vqJson;

// One line of a class's contributions: who, when, what for and how much; for the members' ranking also
// the member's total and today's contribution.
struct vqContributionRecord {
    int userId = 0;
    std::string userName;
    std::string time;
    std::string reason;
    int addedValue = 0;
    int totalContribution = 0;
    int todayContribution = 0;
};

// The rows of the class-space contribution replies and the rows the pages clone from their templates.
namespace vqContributionRows {

constexpr const char* kSpacePath = "/classspace/space.ashx";
constexpr int kStep = 20;

// "get_member_action_list_by_time": the objects of "v1" of the reply's "v"; *length is the array's length.
std::vector<vqContributionRecord> ParseActions(vqJson* v, int* length);
// "get_member_contribution": the objects of "v3".
std::vector<vqContributionRecord> ParseMembers(vqJson* v, int* length);
// "get_dayvalue_groupby_action": the objects of the "v" array of the reply.
std::vector<vqContributionRecord> ParseDayValues(vqJson* reply, int* length);
// A server time without its fraction of a second.
std::string CutTime(const std::string& time);
// "+%d" at 0 and above, "%d" below.
std::string SignedValue(int value);
// A label of a row shows the text, cut with ".." when asked.
void SetLabel(CLCBase* row, const char* name, const std::string& text, bool ellipsis = false);
// A visible copy of the template whose name and picture widgets show the user.
CLCBase* CloneForUser(const CLCBase* rowTemplate, int userId);
// The positions of the next step of up to kStep rows from `from`, skipping rows of value 0 when asked;
// *next is where the step after it starts.
std::vector<size_t> NextStep(const std::vector<vqContributionRecord>& rows, size_t from, bool skipZero,
                             size_t* next);

}  // namespace vqContributionRows
