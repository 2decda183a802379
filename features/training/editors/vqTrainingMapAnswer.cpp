#include "features/training/editors/vqTrainingMapAnswer.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"

#include <cstring>

namespace vqTrainingMapAnswer {

namespace {

constexpr const char* kMarkerUri = "vqshell://vqapp?appid=1186&_reactParam=/editmarker/";
constexpr float kUnsetLongitude = 9999;

bool ParseBounded(const char* text, vqJson* out) {
    return text && std::strlen(text) <= kMaxAnswer && out->parse(text);
}

vqJsonNode* Number(vqJson* json, const char* key) {
    vqJsonNode* node = json->findNode(key, false);
    const bool number = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                                 node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    return number ? node : nullptr;
}

}  // namespace

bool IsUnset(const CGPSPosInfo& position) {
    return position.lon >= kUnsetLongitude || position.lat >= CGPSPosInfo::kUnknown;
}

std::string MarkerUri(const CGPSPosInfo& position, const std::string& title) {
    vqJson marker;
    if (position.lon != CGPSPosInfo::kUnknown && position.lat != CGPSPosInfo::kUnknown) {
        marker.setFloat("lng", position.lon);
        marker.setFloat("lat", position.lat);
    }
    marker.setStdString("title", title);
    std::string text;
    marker.toString(&text);
    return kMarkerUri + vq_url_encode(text, true);
}

CGPSPosInfo Read(const char* text) {
    vqJson answer;
    if (!ParseBounded(text, &answer) || !answer.findNode("code", false) || answer.getInt("code", -1) != 0)
        return {};
    const std::string res = answer.getString("res", "");
    vqJson position;
    if (!ParseBounded(res.c_str(), &position))
        return {};
    vqJsonNode* lng = Number(&position, "lng");
    vqJsonNode* lat = Number(&position, "lat");
    if (!lng || !lat)
        return {};
    return CGPSPosInfo::Checked(lng->getNumberAsDouble(), lat->getNumberAsDouble());
}

}  // namespace vqTrainingMapAnswer
