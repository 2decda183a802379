#pragma once

#include <string>

class CAreaInfo;
struct vqBookMallAddressInfo;

// The area of the national tree an address lies in (its county, city or province; the national root for a
// negative province); null when none applies or the tree does not know it.
CAreaInfo* vqBookMallAreaOf(const vqBookMallAddressInfo& address);
// That area's full name, empty when none.
std::string vqBookMallAreaName(const vqBookMallAddressInfo& address);
