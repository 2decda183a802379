#pragma once

#include <string>

// The pictures this run made itself (camera shots, the photo-checking camera, picked pictures): the only
// local files a page may have sent to an outside service. Any thread.
class vqSessionPictures {
public:
    static void Note(const std::string& path);
    static bool Contains(const std::string& path);
};
