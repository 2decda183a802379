#pragma once

#include "features/speech/vqMathEvaluator.h"

#include <string>

class CVQHttpClient;
class vqHttpResponse;

// Checks the picture with the cloud handwriting-math API: one signed "Evaluation" POST with the picture
// in Base64, on a client of its own that carries no platform session. The API's endpoint, secret id and
// secret key are deployment settings (section "speech": "math_endpoint", "cloud_secret_id",
// "cloud_secret_key"). Only pictures this run made, or resources in the cache, are sent. UI thread.
class vqHCMEvaluator : public vqMathEvaluator {
public:
    static vqHCMEvaluator* create();
    ~vqHCMEvaluator() override;

    bool Start(const std::string& requestText) override;
    void OnAnswer(int status, vqHttpResponse* response, void* userData);

    // The picture file a request's "image" may name; empty when it may not be sent.
    static std::string PicturePath(const std::string& image);
    // The picture's type: its extension, else "png".
    static std::string PictureType(const std::string& path);

private:
    vqHCMEvaluator() = default;
    bool Send(const std::string& base64);

    CVQHttpClient* m_pClient = nullptr;
};
