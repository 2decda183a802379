#pragma once

#include "runtime/CVQHttpClient.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CEasyScene;
class CLCBase;
class CLCButton;
class CLCBGMusic;
class CMultiContentEdit;
class CURI;
class vqHttpParams;
class vqJson;
class vqNewsDetailsScene;
class vqNewsEditCovers;
struct vqNewsItemInfo;

// The channel-news screens that later work builds, made through these factories: each answers a new scene
// to push, or null. Until one is set its button tells the user the screen is not in this version.
// UI thread only.
struct vqNewsChannelScreens {
    // Mode 1 shows one channel, mode 0 all news of the managed area; column -1 the first tab.
    using ColumnHome =
        std::function<cocos2d::CCScene*(int channelId, int mode, int columnId, const std::string& title)>;
    using MyNews = std::function<cocos2d::CCScene*(bool auditMode)>;
    using Screen = std::function<cocos2d::CCScene*()>;
    using Editor = Screen;
    // The audit list of the managed channel: 0 pending, 1 passed, 2 failed articles.
    using AuditList = std::function<cocos2d::CCScene*(int filter)>;
    using ChannelEdit = std::function<cocos2d::CCScene*(int channelId)>;
    // The start-picture screen of a channel on its start-picture text, or on a new picture file (every ratio
    // holding it), opened at a ratio (1 "16x9", 2 "4x3", 3 "3x2").
    using StartPicture = std::function<cocos2d::CCScene*(int channelId, const std::string& source,
                                                         bool newPicture, int ratio)>;
    using ColumnManage = std::function<cocos2d::CCScene*(int channelId, const std::string& channelName)>;
    // The home-page template editor of a channel's home-page column, on the stored page (null: none yet).
    using HomePageEditor = std::function<cocos2d::CCScene*(int channelId, int columnId,
                                                           const std::string& channelName, vqJson* page)>;
    // The article detail of a record in a detail mode (1 reading, 2 audit, 3 read only).
    using Details = std::function<cocos2d::CCScene*(const vqNewsItemInfo& news, int detailMode)>;
    // An article opened by a link's parameters ("newsid", "title").
    using ArticleFromLink = std::function<cocos2d::CCScene*(const CURI& params)>;

    // The article detail previewing an edited article in a detail mode, with the editor's body, music and
    // covers (kept by the editor), and the release creator (0 for the user).
    struct EditorParts {
        CMultiContentEdit* content = nullptr;
        CLCBGMusic* music = nullptr;
        vqNewsEditCovers* covers = nullptr;
    };
    using Preview = std::function<cocos2d::CCScene*(const vqNewsItemInfo& news, int detailMode, int creatorId,
                                                    const EditorParts& editor)>;

    // The editor on a preset article in an editor mode (0 a new article), releasing for the creator (0 the
    // user).
    using EditArticle = std::function<cocos2d::CCScene*(const vqNewsItemInfo& news, int mode, int creatorId)>;

    static ColumnHome columnHome;
    static Preview preview;
    static Details details;
    static MyNews myNews;
    static Editor editor;
    static ArticleFromLink articleFromLink;
    // The user's own articles by state, collections and comments.
    static Screen myArticles;
    static Screen collections;
    static Screen myComments;
    static AuditList auditList;
    // The managed channel's settings, and the creation of a channel for a user who manages none.
    static ChannelEdit channelEdit;
    static Screen channelCreate;
    static StartPicture startPicture;
    static ColumnManage columnManage;
    static HomePageEditor homePageEditor;
    static ChannelEdit reporters;
    static EditArticle editArticle;

    // Pushes the scene, or tells the user the screen is not in this version; true when pushed.
    static bool PushOrTell(cocos2d::CCScene* scene);
    // The same with the scene the factory makes, when one is set.
    static bool Open(const Screen& factory);
    // The layout's button of that name stays a template: a copy taking touches at the priority floats in
    // its place, above rows that would otherwise take its taps. Null when the layout has no such button.
    static CLCBase* FloatCopy(CEasyScene* screen, const char* name, int priority);
    // Posts a form of the news service on the API server's client for the target, with the waiting box when
    // asked; false (nothing sent) without a client.
    static bool PostForm(cocos2d::CCObject* target, const char* path, vqHttpParams* form,
                         SEL_HttpResponse handler, void* userData, bool waiting);
    // Shows or hides a button; a hidden button takes no taps either.
    static void ShowButton(CLCBase* button, bool shown);
    // How wide the button's title font writes the text.
    static float TitleWidth(const CLCButton* button, const std::string& text);
    // Pops the screen's scene when it is the running one.
    static void Pop(cocos2d::CCNode* screen);
};
