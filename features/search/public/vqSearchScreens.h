#pragma once

class vqSearchScene;

// What the search feature offers the features it searches: the talent show (app 1033), class moments
// (1054, in one class) and blogs (1093).
namespace vqSearch {

inline constexpr int kTalentApp = 1033;
inline constexpr int kClassMomentsApp = 1054;
inline constexpr int kBlogApp = 1093;

// Pushes the app's search screen in a scene of its own and answers it; null, with nothing pushed, when the
// screen cannot be built.
vqSearchScene* OpenSearch(int appId, int classId = 0);

}  // namespace vqSearch
