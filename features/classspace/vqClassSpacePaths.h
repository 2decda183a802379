#pragma once

#include <string>
#include <vector>

// Local paths of class-space downloads. Names come from the server, so each folder or file name becomes
// one safe component on its own, and every file operation walks from the class-space folder component
// by component without following symbolic links: nothing a server names lands outside that folder.
class vqClassSpacePaths {
public:
    static constexpr size_t kMaxComponentBytes = 255;

    // Separators, NUL and control characters become "_"; "." and ".." become "_." and "_.."; an empty
    // name becomes "_"; longer than 255 bytes it is cut on a character, keeping its extension.
    static std::string SafeComponent(const std::string& name);
    // The components of a relative directory ("601/Maths/") followed by the file name; false when the
    // first component is not a zone id (digits) or the text is absolute.
    static bool SplitRelative(const std::string& directory, const std::string& name,
                              std::vector<std::string>* components);
    // The path below base: base + the safe components joined with "/".
    static std::string Join(const std::string& base, const std::vector<std::string>& components);

    // Copies the file at source to base + components, making missing folders; refuses links on the
    // way and at the target. The target is written whole or not at all.
    static bool CopyInto(const std::string& source, const std::string& base,
                         const std::vector<std::string>& components);
    // Removes the file at base + components; false when it is missing, a link or a folder.
    static bool RemoveInside(const std::string& base, const std::vector<std::string>& components);
    // Whether base + components is a regular file (links not followed).
    static bool IsFileInside(const std::string& base, const std::vector<std::string>& components);
    // Whether base + components is a folder (links not followed).
    static bool IsFolderInside(const std::string& base, const std::vector<std::string>& components);
    // Makes base + components as folders; false when any is a link or not a folder.
    static bool MakeFoldersInside(const std::string& base, const std::vector<std::string>& components);
};
