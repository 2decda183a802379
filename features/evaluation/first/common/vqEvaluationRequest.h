#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>

namespace cocos2d {
class CCObject;
}

// A GET of the evaluation service on the API server's shared client, with the waiting box while it is
// pending. False when no request went out (no server, or the client refused it).
enum class vqEvaluationTrace { Shown, Hidden };
bool EvaluationGet(cocos2d::CCObject* target, const std::string& path, SEL_HttpResponse handler,
                   void* userData = nullptr, vqEvaluationTrace trace = vqEvaluationTrace::Shown);
