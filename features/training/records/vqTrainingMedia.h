#pragma once

#include <string>

namespace cocos2d {
class CCObject;
}
class vqJson;

// The media of an institution's texts and sub-records as the publish request needs them: their local files
// added to the upload batch, and the documents written in their upload form.
namespace vqTrainingMedia {

constexpr int kAppId = 1187;

// The local files an introduction (its content JSON text) names; false when one cannot go up.
bool CollectIntroUploads(const std::string& intro, cocos2d::CCObject* batch);
// The local pictures of a picture-list document; false when one cannot go up.
bool CollectPosterUploads(vqJson* posters, cocos2d::CCObject* batch);
// The introduction as the object key of json, cleaned for upload; an empty or unreadable text gives an
// empty content.
void WriteUploadIntro(vqJson* json, const char* key, const std::string& intro);
// The picture-list document as the picture list writes it for upload, under key.
void WriteUploadPosters(vqJson* json, const char* key, vqJson* posters);

}  // namespace vqTrainingMedia
