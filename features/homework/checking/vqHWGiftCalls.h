#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class vqJson;

// The red-flower remote calls of the check screens and what their replies say.
namespace vqHWGiftCalls {

constexpr const char* kPath = "/gift/gift.ashx";
constexpr int kAppId = 1146;

// "12,34,56".
std::string JoinedIds(const std::vector<int>& ids);
// The ints above 0 of an array; anything else in it is not a student.
std::unordered_set<int> IdsOf(vqJson* object, const char* key);
// The students a "query_stu_gifts" reply lists with a true "result"; none for any other reply.
std::unordered_set<int> GivenIn(vqJson* reply);
// The "v1" of a "send_gifts" call: one flower for the homework, from the signed-in user under the name.
vqJson* NewFlowerGift(const std::string& reason, int reasonId, const std::string& hwId,
                      const std::string& fromName);

}  // namespace vqHWGiftCalls
