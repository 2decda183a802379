#pragma once

#include <vector>

class CLCBase;
class CLCEdit;
class CListView;
class vqJson;

// The font size of notice texts: the standard content size at the window's scale, as every control's.
float NoticeContentFontSize();

// Shows a content document ({"list": [...]}) as read-only controls at the end of the list, all under
// orderKey with sub-keys 1, 2, ... in the order made (an item's "note" follows it as a grey text). Items
// that make no control are skipped. Returns the next order key; orderKey unchanged without a "list".
int AddNoticeContentControls(CListView* list, vqJson* content, int orderKey, bool voteFlag);

// A text item shown for reading only, in the notices' text look.
void MakeReadOnly(CLCEdit* edit);

// Lets touches reach nodes only inside the list's view, so that rows scrolled under a screen's bars take no
// taps through them (the bars' own buttons still answer); the screen's UpdateContentRect.
void LimitTouchesToList(CListView* list);

// Orders the list's rows by (order key, sub-key) ascending and lays them out again.
void SortNoticeRows(CListView* list);

// The attachment controls of one topic that a notice shows, in their order. Event-student items show every
// listed student on the sender's own view; one the reader may not read goes when the topic shows anything
// else, and of several such only the first stays when it shows nothing else.
std::vector<CLCBase*> SelectShownAttachments(const std::vector<CLCBase*>& controls, bool sendersView);
