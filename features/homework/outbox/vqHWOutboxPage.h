#pragma once

#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;

// One page of the teacher's homework waiting for its start time (hwstate 0) or of the drafts (-1), as the
// "gethwlist" reply holds it: each element a homework record ("hwmain") and its receiver classes
// ("classarray").
namespace vqHWOutboxPage {

constexpr int kPageSize = 8;
// A reply never makes more rows than this, whatever it holds.
constexpr size_t kMaxElements = 100;
constexpr size_t kMaxNameBytes = 1024;

std::string Path(int page, int hwState);

// Appends to records one loaded homework per element that has receiver classes, in reply order, each
// marked as the stored record it is (an edit of it, sent to its classes). Elements without a record of a
// known kind and id, with a name or start time out of bounds, or with class ids that are not positive
// numbers, are skipped. Returns how many elements the page brought (at most kMaxElements).
size_t ReadRecords(vqJson* reply, cocos2d::CCArray* records);

}  // namespace vqHWOutboxPage
