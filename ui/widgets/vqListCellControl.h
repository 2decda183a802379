#pragma once

// A row node that makes its own content (a control). The list builds one that was never built before it
// measures the row, and releases and restores its content as the row leaves and re-enters the view.
class vqListCellControl {
public:
    virtual ~vqListCellControl() = default;

    // Whether the node has to build before its size means anything.
    virtual bool NeedsBuildForSize() = 0;
    virtual bool BuildForSize() = 0;
    virtual bool ReleaseContent(bool fromParent) = 0;
    virtual bool RestoreContent(bool fromParent) = 0;
    virtual bool IsContentReleased() const = 0;
    // The row's key group and id for the list's removals by key; false for a row without a key.
    virtual bool GetListKey(int* /*group*/, int* /*id*/) const { return false; }
};
