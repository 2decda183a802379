#pragma once

#include <string>

// The user kinds a news column is open to, as words: 7 the "all" word, otherwise teacher (4), parent (2)
// and student (1) in that order, joined by spaces; "" for none. Shared by both news apps' editors.
std::string vqNewsFormatIdentity(int identity);
