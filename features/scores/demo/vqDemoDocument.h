#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class CDemoInfo;
class vqJson;

// The showcase document as it was read, and the document a change writes. A write keeps what the page
// did not show: the elements of "list" it left out (unknown apps, no id, beyond what it reads, not
// objects) in their document order after the shown entries, and every other member of the document.
class vqDemoDocument {
public:
    vqDemoDocument();
    ~vqDemoDocument();

    // False (and the document kept as it was) for a text that is not a JSON object.
    bool Parse(const std::string& text);
    vqJson* Get() const { return json.get(); }

    // The text to write: "poster", "introduce" and "case" only when not empty, the shown entries but the
    // dropped one in their order, then the added one, then the elements the page did not show.
    std::string Compose(const std::vector<CDemoInfo*>& shown, const CDemoInfo* dropped,
                        const CDemoInfo* added) const;

private:
    static void AppendEntry(const CDemoInfo& entry, std::string* out);

    std::unique_ptr<vqJson> json;
};
