// The cloud speech recognition as the demo stands in for it: a recorded file's sentence and the texts
// of live audio chunks, for the demo's own secret id (settings "recognition_secret_id" and
// "recognition_app_id"); the client is pointed here by its settings.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

constexpr const char* kSentence = "Good morning, teacher.";

std::string meta(DemoContext& context, const char* key) {
    return context.db.selectOne("SELECT value FROM meta WHERE key = ?", {std::string(key)});
}

DemoReply sentence(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    vqJson* response = body.getObject("Response", true);
    if (request.param("Action") != "SentenceRecognition" ||
        request.param("SecretId") != meta(context, "recognition_secret_id") || request.param("Data").empty()) {
        vqJson* error = response->getObject("Error", true);
        error->setString("Code", "AuthFailure.SecretIdNotFound");
        error->setString("Message", "The request names no known secret id or carries no audio.");
        return JsonReply(body);
    }
    response->setString("Result", kSentence);
    response->setStdString("RequestId", request.param("UsrAudioKey"));
    return JsonReply(body);
}

// Each chunk is answered with the words heard so far; the last one with the whole sentence.
DemoReply chunk(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (request.path != "/asr/v1/" + meta(context, "recognition_app_id") ||
        request.param("secretid") != meta(context, "recognition_secret_id")) {
        body.setInt("code", 4);
        body.setString("message", "unknown secret id");
        return JsonReply(body);
    }
    const int64_t seq = request.intParam("seq");
    body.setInt("code", 0);
    body.setInt64("seq", seq);
    body.setString("text", request.param("end") == "1" ? kSentence : "Good morning");
    body.setStdString("voice_id", request.param("voice_id"));
    return JsonReply(body);
}

}  // namespace

void AddRecognitionRoutes(DemoRouter& router) {
    router.add("POST", "/asr/sentence/", DemoAccess::Public, sentence);
    router.addPrefix("POST", "/asr/v1/", DemoAccess::Public, chunk);
}

}  // namespace demo
