#pragma once

#include <string>

class CLCText;

// True when every byte is an ASCII digit, also for the empty text: the phone check of the member screens.
bool vqIsAllDigits(const std::string& text);
// The job title's name in the school's title list; empty for a title the list does not know.
std::string vqTitleName(int titleId);
// Shows the title's name in the control, or "@organization_title_cap_empty" for a title without a name;
// false for a null control.
bool vqShowTitleName(CLCText* control, int titleId);
// The label of the lowest known bit of a search match; an empty text without one. Always true.
bool vqGetFindReasonLabel(int reasonBits, std::string* text);
