#pragma once

#include <vector>

class vqJson;

// The object elements of an array member, in order; none when json is null or the member is no array.
std::vector<vqJson*> ObjectElementsOf(vqJson* json, const char* key);
