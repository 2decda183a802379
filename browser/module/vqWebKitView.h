#pragma once

#include "browser/vqBrowserLibrary.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <string>

// One browser over WebKitGTK in its host window: an undecorated GTK window over the engine's window that
// follows it (embedded), or a free pop-up with its caption bar drawn here; a loading overlay until the
// page has loaded.
class vqWebKitView final : public vqBrowserLibraryView {
public:
    // What every view of the library shares.
    struct Shared {
        vqPageTextFunction pageText = nullptr;
        std::string profileFolder;
        WebKitWebContext* context = nullptr;
    };

    explicit vqWebKitView(Shared& shared) : m_shared(shared) {}

    void SetListener(vqBrowserListener* listener) override { m_pListener = listener; }
    bool Create(const vqBrowserWindowSpec& spec) override;
    bool CallPageFunction(const char* name, const char* text) override;
    void SetVisible(bool visible) override;
    void AnswerPermission(int requestId, bool allow) override;
    void Close() override;
    void Release() override;
    unsigned long HostWindow() override;

    // Embedded hosts take the engine window's place and size, and hide while it is hidden.
    static void FollowParents();

private:
    ~vqWebKitView() = default;
    WebKitWebContext* Context();
    void BuildBridge(WebKitUserContentManager* content);
    void FollowParent();
    void DropPictures();
    int64_t Id() const { return m_pListener ? m_pListener->GetBrowserId() : 0; }
    int32_t Tell(const char* origin, const std::string& text) const;

    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void OnTitle(GObject*, GParamSpec*, gpointer self);
    static void OnPageClose(WebKitWebView*, gpointer self);
    static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer);
    static gboolean OnPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer self);
    void DenyWaitingPermissions();
    static void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static gboolean OnDrawCaption(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean OnCaptionPress(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean OnDrawLoading(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean OnLoadingTick(gpointer self);
    static gboolean OnDeleteHost(GtkWidget*, GdkEvent*, gpointer self);
    static void OnHostPress(GtkGestureMultiPress* gesture, gint presses, gdouble x, gdouble y, gpointer self);

    Shared& m_shared;
    vqBrowserListener* m_pListener = nullptr;
    vqBrowserWindowSpec m_spec{};
    std::string m_strTitle;
    std::string m_strBackLabel;
    bool m_bFixedTitle = false;
    bool m_bVisible = false;
    std::string m_strCommittedOrigin;
    GtkWidget* m_pHost = nullptr;
    WebKitWebView* m_pWebView = nullptr;
    GtkWidget* m_pCaption = nullptr;
    GtkWidget* m_pLoading = nullptr;
    GtkGesture* m_pResizeGesture = nullptr;  // resizable pop-ups only
    std::map<int, WebKitPermissionRequest*> m_waitingPermissions;  // one reference each
    int m_nLastPermissionId = 0;
    guint m_nLoadingTimer = 0;
    cairo_surface_t* m_pWaitingPicture = nullptr;
    cairo_surface_t* m_pPageLoadingPicture = nullptr;
    int m_nAngle = 0;
    GdkWindow* m_pParent = nullptr;
    int m_nParentX = -1, m_nParentY = -1, m_nParentWidth = -1, m_nParentHeight = -1;
    bool m_bParentShown = true;
};
