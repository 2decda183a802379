#pragma once

#include <string>

// The short time of a work of a text "yyyy-mm-dd hh:mm": "hh:mm" today, "mm-dd hh:mm" this year, else
// "yyyy-mm-dd"; today by the program's clock.
std::string FormatArtShowTime(std::string dateTime);
