#pragma once

#include "features/homework/wrongbook/older/vqWrongRanges.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"

#include <optional>
#include <string>
#include <vector>

class vqJson;

// Whom a new wrong question goes to: the pupil, the user's classes, the user's children. One add request
// per chosen recipient, one after the other; a recipient that got the question is not sent it again when
// the user tries once more after a failure.
class vqWrongRecipients {
public:
    struct Recipient {
        bool isUser = false;
        int id = 0;
        // A class's or a child's name; for the pupil the "RscStrings" key with its "@".
        std::string name;
        bool selected = false;
        bool sent = false;
    };
    // Where one add request goes: "user_id", "class_id" (0 when unset).
    struct Target {
        int userId = 0;
        int classId = 0;
    };

    // saved: the settings document's "wrong" object, or null. A parent without children gets no list.
    static vqWrongRecipients Build(const vqWrongViewer& viewer,
                                   const std::vector<vqWrongRanges::Named>& classes,
                                   const std::vector<vqWrongRanges::Child>& children, vqJson* saved);

    bool HasList() const { return !recipients.empty(); }
    const std::vector<Recipient>& List() const { return recipients; }
    void SetSelected(size_t index, bool selected);
    bool AnySelected() const;

    // The next chosen recipient that has not got the question, or, without a list, the user once; none when
    // every one has got it. Marks nothing.
    std::optional<Target> Next() const;
    // The request to Next() was accepted.
    void MarkSent();
    // Every position's choice as "to%d" flags.
    void Remember(vqJson* saved) const;

private:
    std::optional<size_t> NextIndex() const;

    std::vector<Recipient> recipients;
    int selfId = 0;
    bool selfSent = false;
};
