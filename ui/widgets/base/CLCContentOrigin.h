#pragma once

#include <string>

// Whose content a content item is: the user's own working state (drafts the client saved, the editor's
// copy, picker results) or what another user published. Only own content may name local files or ask for
// uploads; outside content is read in the restricted mode.
enum class vqContentOrigin { Outside, Own };

// The origin that InitFromJson records on the controls it reads, on the UI thread: outside unless a scope
// says otherwise. The scope puts back the origin it replaced however it is left.
class CLCContentOriginScope {
public:
    explicit CLCContentOriginScope(vqContentOrigin origin);
    ~CLCContentOriginScope();
    CLCContentOriginScope(const CLCContentOriginScope&) = delete;
    CLCContentOriginScope& operator=(const CLCContentOriginScope&) = delete;

    static vqContentOrigin Current();

private:
    vqContentOrigin m_previous;
};

// Whether a reference names a file of this computer or climbs out of its folder: only own content may.
bool vqNamesLocalFile(const std::string& reference);
