#pragma once

#include "features/news/public/vqNewsFormatCount.h"

#include <cstdint>
#include <string>

struct vqNewsArticle;

// The short texts of article rows and the details screen.

// The local clock time "9:05"; "" for a time the calendar cannot convert.
std::string vqNewsFormatClock(int64_t time);
// Today's or yesterday's word, else the local date, then the clock; "" for a time the calendar cannot
// convert.
std::string vqNewsFormatTime(int64_t time);
// The readers, then one of comments, thumbs or collections.
std::string vqNewsFormatStat(const vqNewsArticle& article);
// The text of a news error code; "" for codes without one.
std::string vqNewsErrorText(int code);
