#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace cocos2d {

// Tells back ends that keep copies of textures (GL names, say) which textures have gone, so a copy
// goes with its texture however seldom frames are drawn. A texture may be released on any thread;
// each back end takes the ids from its own inbox when it may free what it keeps.
class TextureReleases {
public:
    class Inbox {
    public:
        // The object ids of the textures released since the last call.
        std::vector<unsigned int> take();

    private:
        friend class TextureReleases;
        std::mutex m_mutex;
        std::vector<unsigned int> m_ids;
    };

    // An inbox that hears every release from now on, for as long as someone holds it.
    static std::shared_ptr<Inbox> subscribe();
    static void released(unsigned int objectId);
};

}  // namespace cocos2d
