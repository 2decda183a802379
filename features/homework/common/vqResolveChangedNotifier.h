#pragma once

// What the screen that opened the explanation editor hears when a question's explanation was stored.
class vqResolveChangedNotifier {
public:
    virtual ~vqResolveChangedNotifier() = default;
    // The value the opener handed to the editor.
    virtual void OnResolveChanged(int openerValue) = 0;
};
