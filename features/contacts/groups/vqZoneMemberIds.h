#pragma once

#include <vector>

class CGroupInfo;

// The loaded members of a zone other than the signed-in user: what a picker that adds to the zone leaves out.
std::vector<int> vqOtherMemberIds(CGroupInfo* zone);
