#pragma once

#include <ctime>
#include <string>

// The small text and time functions of the foreign-teacher records.

// Strips the bell, tab, line feeds, carriage returns and spaces at both ends, then turns every blank line
// pair into one line feed (a run of three line feeds becomes two).
void TrimText(std::string& text);

// Fills tm from "%d-%d-%d %d:%d:%d" (year - 1900, month - 1); fields the text lacks stay 0.
void ParseDateTimeFields(const char* text, std::tm& tm);

// Percent-encodes the path of an http(s) address behind its host (letters, digits and "/.-_~" and valid
// escapes kept), so a space in a file name goes out as %20; scheme, host, port, query and fragment stay.
// Anything that is not an http(s) address stays as it is.
std::string& EncodeUrlFromHost(std::string& url);

// Whole years from the birthday's date to the local date of now (0 for an empty birthday).
int AgeFromBirthday(const char* birthday);
