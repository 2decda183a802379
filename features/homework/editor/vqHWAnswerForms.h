#pragma once

#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;

// The five answer forms a homework or a media item may allow: the check buttons of an answer-form row
// and the submit-type bit each stands for, in the row's order picture, text, voice, video, document.
namespace vqHWAnswerForms {

struct Form {
    const char* button;
    int bit;
    const char* nameKey;
};
inline constexpr Form kForms[] = {{"CheckBox_50_2", 0x02, "@hw_txt_image"},
                                  {"CheckBox_50_0_0", 0x01, "@hw_txt_text"},
                                  {"CheckBox_50_0_0_1", 0x04, "@hw_txt_voice"},
                                  {"CheckBox_50_0_0_2", 0x08, "@hw_txt_video"},
                                  {"CheckBox_50_0_0_3", 0x10, "@hw_txt_doc"}};

// The row's five buttons, checked by the mask, flipped by the screen itself, each telling the handler
// with its index into kForms as user value; empty when the row lacks one.
std::vector<CLCCheckButton*> Bind(CLCBase* row, int mask, cocos2d::CCObject* target,
                                  SEL_EventHandler handler);
// The labels of checked buttons in white, of the others in grey.
void Recolour(const std::vector<CLCCheckButton*>& buttons);
// Flips the button and its form's bit in the mask; the mask unchanged for a bad index.
int Toggle(CLCCheckButton* button, int index, int mask);
// The names of the forms of the mask, joined by the list separator.
std::string Names(int mask);

}  // namespace vqHWAnswerForms
