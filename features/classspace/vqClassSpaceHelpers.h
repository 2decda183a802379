#pragma once

#include "ui/widgets/nodes/vqDocKinds.h"

#include <cstdint>
#include <string>

class CGroupInfo;

// The class-space helpers every class-space screen shares. Texts are UTF-8.

// The name with every occurrence of its extension (the text from the last ".") removed.
std::string GetFileNameWithoutExt(const std::string& name);
// The extension with its ".", from the last "."; empty without one.
std::string GetFileExtension(const std::string& name);
// "%.1fKB" below 1 MiB, else "%.1fMB".
std::string FormatFileSize(int64_t size);
// The local class-space folder: the shared folder + "classspace/".
std::string GetClassSpaceDir();
// The text cut to n bytes of its GBK form (CJK characters count 2) with "..." appended; a fitting text
// comes back untouched. The cut never splits a character.
std::string ShortenText(const std::string& text, int n);
// False when the name holds any of \ / : * ? " < > |.
bool IsValidFileName(const std::string& name);
// The zone's name, else its members' names joined with "," (cut with "..." past 64 bytes).
std::string GetZoneNameOrMembers(CGroupInfo* zone);
// Spaces and tabs trimmed at both ends.
std::string TrimBlanks(const std::string& text);
