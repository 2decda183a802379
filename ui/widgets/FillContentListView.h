#pragma once

class CLCListView;
class vqJson;

// Appends the parts of a content JSON's "list" to the list, shown for reading at that width: edits as
// grey text and headlines in the window's standard font size, each part's note in a grey caption after
// it, every picture in one viewer. With a tag above 0 the controls are ordered (tag, position, 0).
// Answers how many controls were appended; a null content appends none.
int FillCampaignContentList(CLCListView* container, vqJson* content, float width, int tag);

// The name the live lessons call it by.
inline int FillContentListView(CLCListView* list, vqJson* content, float width, int tag) {
    return FillCampaignContentList(list, content, width, tag);
}
