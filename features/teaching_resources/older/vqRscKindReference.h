#pragma once

class CRscShow;

// One kind of the shown resource handed to a composer: a homework made from its questions, or a notice
// sharing its video. A reference counts as a use of the resource once the composer opened.
class vqRscKindReference {
public:
    // False when the composer is not in this client (the user is told) or the kind has no type word.
    static bool ToHomework(CRscShow* viewer, int kind);
    static bool ToNotice(CRscShow* viewer, int kind);
};
