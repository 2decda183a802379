#pragma once

#include "base/vqDateWords.h"

// The date words of the installed text tables ("RscStrings" keys "vqdate_word_year" and the like); a key
// the tables lack keeps its default word.
vqDateWords vqDateWordsFromTextTables();
