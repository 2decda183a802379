#pragma once

#include <vector>

// What the reward screens ask of the signed-in user: the role, the children (friends of relation 201) and
// the classes the user belongs to.
namespace vqRewardsUser {

// 1 a pupil, 2 a parent, 3 a teacher; 0 while nobody is signed in.
int Role();
int Id();
bool IsPupilOrParent();
std::vector<int> Children();
// The class of the user's child (the friend entry of relation 201), 0 when unknown.
int ChildClassId(int child);
// The user's class zones and the classes above the user's form-320 zones, once each.
std::vector<int> MyClassIds();
bool HasForm320Zone();
// The user's class zones where the user's edu role has one of the mask's bits, once each.
std::vector<int> ClassIdsByEduRole(int mask);

}  // namespace vqRewardsUser
