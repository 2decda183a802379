/*
 * Builds the recipient list of a new question and walks it one add request at a time. Build()
 * fixes the order, and SetSelected(), the saved flags and NextIndex() refer to entries by that
 * position. Sending goes Next(), the request, then MarkSent() once it is accepted; after a failure
 * nothing is marked, so Next() gives the same target again.
 */
#include "features/homework/wrongbook/older/vqWrongRecipients.h"

#include "base/vqJson.h"

namespace {

// The flag belongs to a position in the list, not to an id; without a document or a stored flag
// the entry starts unselected.
bool SavedFlag(vqJson* saved, size_t position) {
    return saved && saved->getInt(("to" + std::to_string(position)).c_str(), 0) != 0;
}

}  // namespace

vqWrongRecipients vqWrongRecipients::Build(const vqWrongViewer& viewer,
                                           const std::vector<vqWrongRanges::Named>& classes,
                                           const std::vector<vqWrongRanges::Child>& children, vqJson* saved) {
    vqWrongRecipients result;
    result.selfId = viewer.userId;
    const bool pupil = viewer.userType == vqWrongViewer::kPupil;
    const bool parent = viewer.userType == vqWrongViewer::kParent;
    if (parent && children.empty())
        return result;
    std::vector<Recipient>& list = result.recipients;
    // The pupil's own entry comes first and already selected; the classes after it ignore the
    // saved flags.
    if (pupil)
        list.push_back({true, viewer.userId, "@wrong_new_to_self", true});
    if (!parent)
        for (const vqWrongRanges::Named& zone : classes)
            list.push_back({false, zone.id, zone.name, !pupil && SavedFlag(saved, list.size())});
    // list.size() is read before the push, so it is the new entry's index: after two classes the
    // first child reads "to2".
    if (!pupil)
        for (const vqWrongRanges::Child& child : children)
            list.push_back({true, child.userId, child.name, SavedFlag(saved, list.size())});
    if (list.size() == 1)
        list[0].selected = true;
    return result;
}

void vqWrongRecipients::SetSelected(size_t index, bool selected) {
    if (index < recipients.size())
        recipients[index].selected = selected;
}

bool vqWrongRecipients::AnySelected() const {
    for (const Recipient& recipient : recipients)
        if (recipient.selected)
            return true;
    return false;
}

std::optional<size_t> vqWrongRecipients::NextIndex() const {
    for (size_t i = 0; i < recipients.size(); ++i)
        if (recipients[i].selected && !recipients[i].sent)
            return i;
    return std::nullopt;
}

std::optional<vqWrongRecipients::Target> vqWrongRecipients::Next() const {
    if (!HasList())
        return selfSent ? std::nullopt : std::optional<Target>(Target{selfId, 0});
    const std::optional<size_t> index = NextIndex();
    if (!index)
        return std::nullopt;
    const Recipient& recipient = recipients[*index];
    return recipient.isUser ? Target{recipient.id, 0} : Target{0, recipient.id};
}

// Works out NextIndex() anew, so the selection must not change between Next() and this call, or
// another entry is marked.
void vqWrongRecipients::MarkSent() {
    if (!HasList()) {
        selfSent = true;
        return;
    }
    if (const std::optional<size_t> index = NextIndex())
        recipients[*index].sent = true;
}

// Unselected entries are written as 0, so that a 1 stored earlier does not select them in the next
// Build().
void vqWrongRecipients::Remember(vqJson* saved) const {
    for (size_t i = 0; saved && i < recipients.size(); ++i)
        saved->setInt(("to" + std::to_string(i)).c_str(), recipients[i].selected ? 1 : 0);
}
