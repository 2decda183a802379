#pragma once

#include "runtime/vqDialogServices.h"

#include <string>

namespace cocos2d {
class CCObject;
}

// The message boxes of the template screens: texts are RscStrings keys ("@key"), a text that is itself an
// "@key" is then looked up in MsgStrings.
namespace vqNewEvaluationTemplateBoxes {

std::string Text(const char* key);
void ShowOk(const char* key);
// A refusal of a typed text: OK with the exclamation icon.
void ShowRefusal(const std::string& text);
// OK and Cancel; the handler gets the pressed button's id.
void AskOkCancel(const char* key, cocos2d::CCObject* target, SEL_MsgBoxHandler handler);

}  // namespace vqNewEvaluationTemplateBoxes
