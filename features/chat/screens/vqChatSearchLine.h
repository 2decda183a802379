#pragma once

#include "engine/core/ccTypes.h"

#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;

// How the chat's search screens show a found name or message: cut to its field with "...", and drawn in
// the field's place with the first occurrence of the search text in the highlight colour.
namespace vqChatSearchLine {

constexpr cocos2d::ccColor3B kMatchColour{237, 46, 122};
constexpr cocos2d::ccColor3B kOtherColour{141, 141, 146};
// Fields end this far before their row's right edge.
constexpr float kRowMargin = 30;
// More characters than any field shows.
constexpr int kMaxFitChars = 512;

// A name matches when it holds the text, or the text's C-locale upper-case copy, as bytes.
bool Matches(const std::string& name, const std::string& text, const std::string& upper);
// The field's width: from its place to its row's right edge less the margin (labels size to their text).
float FieldWidth(CLCBase* field);
// The text as it fits the field in its font: when not every character fits, as many as fit less three,
// followed by "...".
std::string Fit(const std::string& text, CLCBase* field);
// Draws line where field is (which is hidden): the part before key's first occurrence and the part after
// in plain, key in kMatchColour; the whole line in plain when key does not occur or is empty. The line is
// a child of the field's parent with tag kLineTag.
constexpr int kLineTag = 7301;
cocos2d::CCNode* Show(CLCBase* field, const std::string& line, const std::string& key,
                      cocos2d::ccColor3B plain);
// The pieces of a line shown by Show, in order (before, match, after); empty texts where none.
std::string PieceText(cocos2d::CCNode* line, int piece);
cocos2d::ccColor3B PieceColour(cocos2d::CCNode* line, int piece);

}  // namespace vqChatSearchLine
