#pragma once

#include <array>

// The thirteen kinds of work and the filter value that stands for all of them.
namespace vqArtShowTypes {

constexpr int kAll = 100;
constexpr int kPhoto = 104;
constexpr int kOther = 199;
constexpr int kTypeCount = 13;

// The order in which every menu offers the types.
const std::array<int, kTypeCount>& MenuOrder();
// The "@labeltxt_artshow_type_..." key of a type or of kAll; null for any other value.
const char* LabelKey(int type);

}  // namespace vqArtShowTypes

// 101 to 112 and 199.
bool IsValidArtShowType(int type);
// The kinds shown as pictures: 101, 102, 104, 107, 108, 109, 111, 112 and 199; the rest are sound or video.
bool IsArtShowPictureType(int type);
