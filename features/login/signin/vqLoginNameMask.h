#pragma once

#include <string>

// The display form of another user's login name: up to 8 bytes as it is; in a longer one the 4 bytes in
// front of the last 5 (when it ends in a letter) or the last 4 become "xxxx". An 11-digit phone number
// shows its first 3 and last 4 digits. The cut never splits a UTF-8 character: a character the 4 bytes
// reach into is masked whole.
std::string MaskLoginName(const std::string& text);
