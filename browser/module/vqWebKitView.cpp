/*
 * Shows a web page in an undecorated GTK window of its own, with an optional caption and a loading
 * cover, and links the page to the client. Create builds the window and connects the static
 * handlers, which get their view back from the user-data pointer. They report through the listener
 * or through Tell, whose answer also decides navigations and media permissions. A window with a
 * parent is not embedded in it: FollowParents copies the parent's place, size and visibility each
 * time it is called. Close cuts the connections before it destroys the widgets.
 */
#include "browser/module/vqWebKitView.h"

#include "browser/module/vqHostEdges.h"
#include "browser/module/vqWebKitBridgeScripts.h"

#include <gdk/gdkx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double kCaptionRed = 7 / 255.0, kCaptionGreen = 159 / 255.0, kCaptionBlue = 152 / 255.0;
// The caption's back label takes taps up to kBackRight.
constexpr int kBackLeft = 30, kBackRight = 110;
constexpr guint kLoadingFrameMs = 40;
// Four borders wide: the strips along a resizable pop-up's edges that resize it.
constexpr int kResizeStrip = 4;

// Holds the views between Create and Close, for FollowParents to walk.
std::set<vqWebKitView*>& liveViews() {
    static std::set<vqWebKitView*> views;
    return views;
}

// Schemes WebKit loads itself; every other address (the client's own app links among them) is the
// client's to decide before anything is requested.
bool loadsItself(const char* uri) {
    const std::string text = uri ? uri : "";
    for (const char* scheme : {"http:", "https:", "file:", "about:", "data:", "blob:"}) {
        if (g_ascii_strncasecmp(text.c_str(), scheme, std::string(scheme).size()) == 0)
            return true;
    }
    return false;
}

// The origin the page's location reports: "scheme://host[:port]", or the plain address of a local file.
std::string originOf(const char* uri) {
    // A null or unreadable address gives an empty origin, and so does one without a host, such as
    // about:blank. CallPageFunction refuses to deliver while the origin is empty.
    GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
    if (!parsed)
        return std::string();
    std::string origin;
    const std::string scheme = g_uri_get_scheme(parsed);
    if (scheme == "file") {
        origin = "file://" + std::string(g_uri_get_path(parsed));
    } else if (g_uri_get_host(parsed)) {
        std::string host = g_uri_get_host(parsed);
        if (host.find(':') != std::string::npos)
            host = "[" + host + "]";
        const int port = g_uri_get_port(parsed);
        const bool defaultPort = port < 0 || (scheme == "http" && port == 80) || (scheme == "https" && port == 443);
        origin = scheme + "://" + host + (defaultPort ? std::string() : ":" + std::to_string(port));
    }
    g_uri_unref(parsed);
    return origin;
}

std::string notice(int type, const char* url) {
    std::string text = "{\"type\":" + std::to_string(type);
    if (url)
        text += ",\"url\":" + vqWebKitBridgeScripts::Quoted(url);
    return text + "}";
}

void drawText(cairo_t* cr, PangoLayout* layout, double x, double y) {
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

// Saves the cairo state and maps the picture onto the rectangle; false (nothing saved) for an empty one.
bool placePicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width, double height) {
    const int pictureWidth = cairo_image_surface_get_width(picture);
    const int pictureHeight = cairo_image_surface_get_height(picture);
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return false;
    // After a true result the caller draws at (0, 0) in the picture's own pixels and must call
    // cairo_restore. A picture 52 pixels wide placed in a width of 26 is scaled by 0.5.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / pictureWidth, height / pictureHeight);
    return true;
}

void drawPicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width, double height) {
    if (!placePicture(cr, picture, x, y, width, height))
        return;
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The picture's shape filled with the caption colour: the shared waiting picture is drawn for dark boxes.
void drawTinted(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width, double height) {
    if (!placePicture(cr, picture, x, y, width, height))
        return;
    cairo_set_source_rgb(cr, kCaptionRed, kCaptionGreen, kCaptionBlue);
    // A mask takes only the picture's alpha; its own colours are dropped.
    cairo_mask_surface(cr, picture, 0, 0);
    cairo_restore(cr);
}

// A PNG file as a picture; null when it cannot be read.
cairo_surface_t* loadPicture(const char* path) {
    if (!path)
        return nullptr;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path);
    // On failure cairo returns a surface in an error state, not null, so the status is tested and
    // that surface is destroyed too. The caller owns a returned picture; DropPictures gives it
    // back.
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS)
        return picture;
    cairo_surface_destroy(picture);
    return nullptr;
}

}  // namespace

// Makes the web context on the first call and keeps it in m_shared for later ones. With no profile
// folder both directories are passed as null, which leaves WebKit its default places.
WebKitWebContext* vqWebKitView::Context() {
    if (!m_shared.context) {
        const std::string base = m_shared.profileFolder.empty() ? std::string() : m_shared.profileFolder;
        const std::string cache = base.empty() ? std::string() : base + "/cache";
        WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
            "base-data-directory", base.empty() ? nullptr : base.c_str(), "base-cache-directory",
            cache.empty() ? nullptr : cache.c_str(), nullptr);
        m_shared.context = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        // WebKit takes this setting only before the context has started a web process, so it is
        // made right where the context is created.
        webkit_web_context_set_sandbox_enabled(m_shared.context, TRUE);
    }
    return m_shared.context;
}

void vqWebKitView::BuildBridge(WebKitUserContentManager* content) {
    // Connected before the handler is registered, so that no message can arrive unheard. The part
    // after "::" must be the same name as kHandler.
    g_signal_connect(content, "script-message-received::vqBridge", G_CALLBACK(OnScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler_in_world(content, vqWebKitBridgeScripts::kHandler,
                                                                         vqWebKitBridgeScripts::kWorld);
    // Both scripts go in at document start, so window.vqBridge and the listeners exist before the
    // page's own scripts run.
    WebKitUserScript* page = webkit_user_script_new(vqWebKitBridgeScripts::PageWorldScript(),
                                                    WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    WebKitUserScript* bridge = webkit_user_script_new_for_world(
        vqWebKitBridgeScripts::BridgeWorldScript(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, vqWebKitBridgeScripts::kWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, page);
    webkit_user_content_manager_add_script(content, bridge);
    // The content manager holds its own references to the scripts, so the ones made here are
    // dropped.
    webkit_user_script_unref(page);
    webkit_user_script_unref(bridge);
}

// Fails before anything is built when there is no listener or no address. Otherwise it returns
// true once the load has been started, which says nothing about how the load ends.
bool vqWebKitView::Create(const vqBrowserWindowSpec& spec) {
    if (!m_pListener || !spec.url)
        return false;
    m_spec = spec;
    // A title given by the caller stays for good: OnTitle then ignores the titles of the page.
    // Title and back label are copied into strings because the caption is drawn long after this
    // call.
    m_bFixedTitle = spec.title != nullptr;
    m_strTitle = spec.title ? spec.title : "Quillan";
    m_strBackLabel = spec.backLabel ? spec.backLabel : "";
    m_bVisible = spec.active;
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    BuildBridge(content);
    // The context and the content manager can be set only while the web view is constructed, hence
    // g_object_new with properties.
    m_pWebView = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", Context(), "user-content-manager",
                                              content, nullptr));
    g_object_unref(content);
    // The handlers must be in place before the address is loaded further down, so that the first
    // navigation already passes through them.
    g_signal_connect(m_pWebView, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(m_pWebView, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_pWebView, "notify::title", G_CALLBACK(OnTitle), this);
    g_signal_connect(m_pWebView, "close", G_CALLBACK(OnPageClose), this);
    g_signal_connect(m_pWebView, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(m_pWebView, "permission-request", G_CALLBACK(OnPermission), this);

    m_pHost = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(m_pHost), FALSE);
    gtk_window_set_title(GTK_WINDOW(m_pHost), m_strTitle.c_str());
    g_signal_connect(m_pHost, "delete-event", G_CALLBACK(OnDeleteHost), this);
    GtkWidget* overlay = gtk_overlay_new();
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    if (spec.captionHeight > 0) {
        m_pCaption = gtk_drawing_area_new();
        gtk_widget_set_size_request(m_pCaption, -1, spec.captionHeight);
        gtk_widget_add_events(m_pCaption, GDK_BUTTON_PRESS_MASK);
        g_signal_connect(m_pCaption, "draw", G_CALLBACK(OnDrawCaption), this);
        g_signal_connect(m_pCaption, "button-press-event", G_CALLBACK(OnCaptionPress), this);
        gtk_box_pack_start(GTK_BOX(column), m_pCaption, FALSE, FALSE, 0);
    }
    GtkWidget* page = GTK_WIDGET(m_pWebView);
    gtk_widget_set_margin_start(page, spec.left);
    // spec.right and spec.bottom are edges measured from the window's left and top, not margins. A
    // width of 800 with right at 790 leaves a margin of 10; an edge beyond the window counts as no
    // margin.
    gtk_widget_set_margin_end(page, std::max(0, spec.width - spec.right));
    gtk_widget_set_margin_bottom(page, std::max(0, spec.height - spec.bottom));
    gtk_box_pack_start(GTK_BOX(column), page, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(overlay), column);
    // Only a view created active gets the loading cover and its timer. Without them m_pLoading
    // stays null and the timer id 0, which the code that clears them allows for.
    if (spec.active) {
        m_pWaitingPicture = loadPicture(spec.waitingPicture);
        m_pPageLoadingPicture = loadPicture(spec.pageLoadingPicture);
        m_pLoading = gtk_drawing_area_new();
        g_signal_connect(m_pLoading, "draw", G_CALLBACK(OnDrawLoading), this);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), m_pLoading);
        m_nLoadingTimer = g_timeout_add(kLoadingFrameMs, OnLoadingTick, this);
    }
    gtk_container_add(GTK_CONTAINER(m_pHost), overlay);
    if (spec.popup && spec.resizable) {
        // Seen before the page: the strips lie over the page's edge.
        m_pResizeGesture = gtk_gesture_multi_press_new(m_pHost);
        gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(m_pResizeGesture), GTK_PHASE_CAPTURE);
        g_signal_connect(m_pResizeGesture, "pressed", G_CALLBACK(OnHostPress), this);
    }

    // A window that is no pop-up is laid over its parent, so it is kept out of the taskbar and the
    // pager. If no parent is given or the display is not X11, m_pParent stays null and
    // FollowParent leaves the window alone.
    if (!spec.popup) {
        gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_pHost), TRUE);
        gtk_window_set_skip_pager_hint(GTK_WINDOW(m_pHost), TRUE);
        GdkDisplay* display = gdk_display_get_default();
        if (spec.parentWindow && GDK_IS_X11_DISPLAY(display))
            m_pParent = gdk_x11_window_foreign_new_for_display(display, spec.parentWindow);
    }
    gtk_window_move(GTK_WINDOW(m_pHost), spec.x, spec.y);
    gtk_window_resize(GTK_WINDOW(m_pHost), std::max(1, spec.width), std::max(1, spec.height));
    // Realizing creates the underlying window without showing it. Until then gtk_widget_get_window
    // gives null, so the parent could not be set, and HostWindow would have no id for a view that
    // starts hidden.
    gtk_widget_realize(m_pHost);
    if (m_pParent)
        gdk_window_set_transient_for(gtk_widget_get_window(m_pHost), m_pParent);
    liveViews().insert(this);
    webkit_web_view_load_uri(m_pWebView, spec.url);
    if (m_bVisible)
        gtk_widget_show_all(m_pHost);
    // Takes the parent's place and visibility at once, without waiting for the next round of
    // FollowParents.
    FollowParent();
    return true;
}

// Passes one text to the client and returns its answer, or 0 when the view has no id or no
// function is set. The view's own notices carry a null origin; texts from a page carry the address
// of the sending document.
int32_t vqWebKitView::Tell(const char* origin, const std::string& text) const {
    const int64_t id = Id();
    return id && m_shared.pageText ? m_shared.pageText(id, origin, text.c_str()) : 0;
}

// Accepts only the one function name, and only after a page with an origin has been committed.
// True means the script was handed to WebKit, not that the page got the text: it runs later and
// checks the origin itself.
bool vqWebKitView::CallPageFunction(const char* name, const char* text) {
    if (!m_pWebView || !text || std::string(name ? name : "") != "__onCallJS__" || m_strCommittedOrigin.empty())
        return false;
    const std::string script = vqWebKitBridgeScripts::DeliveryScript(m_strCommittedOrigin, text);
    webkit_web_view_evaluate_javascript(m_pWebView, script.c_str(), -1, vqWebKitBridgeScripts::kWorld, nullptr,
                                        nullptr, nullptr, nullptr);
    return true;
}

// Gives 0 without an X11 window, which includes the time after Close.
unsigned long vqWebKitView::HostWindow() {
    GdkWindow* window = m_pHost ? gtk_widget_get_window(m_pHost) : nullptr;
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XID(window) : 0;
}

void vqWebKitView::SetVisible(bool visible) {
    // Keeps the caller's wish even while the parent is hidden. The window shows only when both
    // agree, and FollowParent calls this method again with the kept wish once the parent's state
    // changes.
    m_bVisible = visible;
    if (!m_pHost)
        return;
    if (visible && m_bParentShown) {
        // Read before the window is shown, so that the listener gets 3 only on a change from
        // hidden to shown and not when a visible window is shown again.
        const bool wasShown = gtk_widget_get_visible(m_pHost);
        gtk_widget_show_all(m_pHost);
        if (!wasShown && m_pListener)
            m_pListener->OnNotify(3);
    } else
        gtk_widget_hide(m_pHost);
}

// Every pointer is cleared here, so a second call, such as Release after Close, finds nothing left
// to do.
void vqWebKitView::Close() {
    DenyWaitingPermissions();
    liveViews().erase(this);
    // Cleared before the teardown, so that nothing it sets off reaches the listener.
    m_pListener = nullptr;
    if (m_nLoadingTimer)
        g_source_remove(m_nLoadingTimer);
    m_nLoadingTimer = 0;
    if (m_pWebView)
        g_signal_handlers_disconnect_by_data(m_pWebView, this);
    // The content manager is reached through the web view, so it must be disconnected before the
    // window is destroyed. Its handler would otherwise keep a pointer to this view.
    if (m_pWebView)
        g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(m_pWebView), this);
    if (m_pResizeGesture)
        g_object_unref(m_pResizeGesture);
    m_pResizeGesture = nullptr;
    // Destroying the window destroys the widgets inside it as well. The web view, caption and
    // loading cover are therefore only set to null below.
    if (m_pHost)
        gtk_widget_destroy(m_pHost);
    m_pHost = nullptr;
    m_pWebView = nullptr;
    m_pCaption = nullptr;
    m_pLoading = nullptr;
    if (m_pParent)
        g_object_unref(m_pParent);
    m_pParent = nullptr;
    DropPictures();
}

// Runs when a load finishes and again from Close; the null left behind makes the repeat harmless.
void vqWebKitView::DropPictures() {
    for (cairo_surface_t** picture : {&m_pWaitingPicture, &m_pPageLoadingPicture}) {
        if (*picture)
            cairo_surface_destroy(*picture);
        *picture = nullptr;
    }
}

// Deletes the object itself, so the caller's pointer is dead afterwards.
void vqWebKitView::Release() {
    Close();
    delete this;
}

void vqWebKitView::FollowParents() {
    for (vqWebKitView* view : liveViews())
        view->FollowParent();
}

void vqWebKitView::FollowParent() {
    if (!m_pParent || !m_pHost)
        return;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(m_pParent));
    XWindowAttributes attributes;
    Window child = 0;
    int x = 0, y = 0;
    const Window parent = m_spec.parentWindow;
    // The position in the attributes is relative to the window's own X parent, often a window
    // manager frame. Translating the point (0, 0) to the root window gives the screen position
    // that gtk_window_move needs. If either question fails, the window stays as it is.
    if (!XGetWindowAttributes(display, parent, &attributes) ||
        !XTranslateCoordinates(display, parent, attributes.root, 0, 0, &x, &y, &child))
        return;
    // IsViewable requires all windows above the parent to be mapped too, so a parent inside a
    // hidden top window counts as hidden.
    const bool shown = attributes.map_state == IsViewable;
    // Moves and resizes only when something has changed, because this runs on every step of the
    // library.
    if (x != m_nParentX || y != m_nParentY || attributes.width != m_nParentWidth ||
        attributes.height != m_nParentHeight) {
        m_nParentX = x;
        m_nParentY = y;
        m_nParentWidth = attributes.width;
        m_nParentHeight = attributes.height;
        gtk_window_move(GTK_WINDOW(m_pHost), x, y);
        gtk_window_resize(GTK_WINDOW(m_pHost), std::max(1, attributes.width), std::max(1, attributes.height));
    }
    if (shown != m_bParentShown) {
        // Must be stored first, since SetVisible reads it. Passing the kept wish means that a view
        // hidden by its owner stays hidden when the parent comes back.
        m_bParentShown = shown;
        SetVisible(m_bVisible);
    }
}

gboolean vqWebKitView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer self) {
    // TRUE tells WebKit that the decision was made here; FALSE leaves it to WebKit's default.
    auto* view = static_cast<vqWebKitView*>(self);
    const char* uri = nullptr;
    // Requests for a new window are dropped without asking the client.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        // Addresses WebKit loads itself pass here and the client is asked at the response, so an
        // https page is asked about once. A "mailto:" link is asked about at this point, before
        // any request.
        if (loadsItself(uri))
            return FALSE;
    } else if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        // Only the top document's own response goes to the client; frames, images and other
        // resources pass.
        if (!webkit_response_policy_decision_is_main_frame_main_resource(response))
            return FALSE;
        uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    }
    // Still null for a decision type not handled above, which then gets the default.
    if (!uri)
        return FALSE;
    // Only an answer of 1 lets the load go on. The 0 that Tell gives without an id or a function
    // therefore stops it.
    if (view->Tell(nullptr, notice(4, uri)) == 1)
        return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

void vqWebKitView::OnLoadChanged(WebKitWebView* webView, WebKitLoadEvent event, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    if (event == WEBKIT_LOAD_COMMITTED) {
        view->DenyWaitingPermissions();  // they were asked for by the page that is gone
        const char* uri = webkit_web_view_get_uri(webView);
        // Changed only at commit, when the new document replaces the old one. Until then texts are
        // still addressed to the page on show.
        view->m_strCommittedOrigin = originOf(uri);
        view->Tell(nullptr, notice(5, uri ? uri : ""));
    } else if (event == WEBKIT_LOAD_FINISHED) {
        // WebKit reports a finished load after a failed one too, so the cover goes in both cases.
        // Later loads find the timer and the cover already gone and only send their notices.
        if (view->m_nLoadingTimer)
            g_source_remove(view->m_nLoadingTimer);
        view->m_nLoadingTimer = 0;
        if (view->m_pLoading)
            gtk_widget_destroy(view->m_pLoading);
        view->m_pLoading = nullptr;
        view->DropPictures();
        if (view->m_pListener)
            view->m_pListener->OnLoadEnd();
        view->Tell(nullptr, notice(10, nullptr));
    }
}

void vqWebKitView::OnTitle(GObject*, GParamSpec*, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    const char* title = webkit_web_view_get_title(view->m_pWebView);
    if (view->m_bFixedTitle || !title)
        return;
    view->m_strTitle = title;
    if (view->m_pListener)
        view->m_pListener->OnTitleChange(title);
    gtk_window_set_title(GTK_WINDOW(view->m_pHost), title);
    // The caption is painted by OnDrawCaption from m_strTitle, so it must be asked to draw again.
    if (view->m_pCaption)
        gtk_widget_queue_draw(view->m_pCaption);
}

void vqWebKitView::OnPageClose(WebKitWebView*, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    // Only passes the wish on: 1 is the same notice that the back label and the window manager's
    // button send, and nothing is destroyed here.
    if (view->m_pListener)
        view->m_pListener->OnNotify(1);
}

// Pages never open top-level windows of their own.
GtkWidget* vqWebKitView::OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr;
}

// Location, notifications and the rest are never given to pages; the camera, microphone and screen go to
// the client, which answers at once or once the user has decided.
gboolean vqWebKitView::OnPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
        webkit_permission_request_deny(request);
        return TRUE;
    }
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    // Collects the devices as a list with commas: a request for both video and audio gives
    // "camera,microphone".
    std::string kinds;
    if (webkit_user_media_permission_is_for_display_device(media))
        kinds = "screen";
    if (webkit_user_media_permission_is_for_video_device(media))
        kinds += kinds.empty() ? "camera" : ",camera";
    if (webkit_user_media_permission_is_for_audio_device(media))
        kinds += kinds.empty() ? "microphone" : ",microphone";
    // Ids count up within the view. The same number goes to the client as "callback" and serves as
    // the key by which AnswerPermission finds the request.
    const int id = ++view->m_nLastPermissionId;
    const char* page = webkit_web_view_get_uri(view->m_pWebView);
    const std::string text = "{\"type\":6,\"callback\":\"" + std::to_string(id) + "\",\"method\":" +
                             vqWebKitBridgeScripts::Quoted(kinds) +
                             ",\"url\":" + vqWebKitBridgeScripts::Quoted(page ? page : "") + "}";
    // 1 allows at once and 2 means that the answer comes later; anything else denies, including
    // the 0 of a Tell that reached nobody.
    switch (view->Tell(nullptr, text)) {
    case 1:
        webkit_permission_request_allow(request);
        break;
    case 2:
        // The extra reference keeps the request alive after this handler returns, and
        // AnswerPermission drops it. The id can be answered only from here on, after Tell has
        // returned.
        view->m_waitingPermissions[id] = WEBKIT_PERMISSION_REQUEST(g_object_ref(request));
        break;
    default:
        webkit_permission_request_deny(request);
        break;
    }
    return TRUE;
}

void vqWebKitView::AnswerPermission(int requestId, bool allow) {
    auto found = m_waitingPermissions.find(requestId);
    // An id that is unknown, already answered or denied by a page change is ignored.
    if (found == m_waitingPermissions.end())
        return;
    WebKitPermissionRequest* request = found->second;
    // Taken out before it is answered, so each request is answered once.
    m_waitingPermissions.erase(found);
    if (allow)
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
    g_object_unref(request);
}

void vqWebKitView::DenyWaitingPermissions() {
    // Each answer erases its entry, so begin() is read afresh every time and the loop ends with an
    // empty map.
    while (!m_waitingPermissions.empty())
        AnswerPermission(m_waitingPermissions.begin()->first, false);
}

void vqWebKitView::OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!value || !jsc_value_is_object(value))
        return;
    JSCValue* origin = jsc_value_object_get_property(value, "origin");
    JSCValue* text = jsc_value_object_get_property(value, "text");
    // Takes only the shape that the bridge script posts, an object with two strings. A missing
    // property arrives as an undefined value, not as null, so the string test is what rejects it.
    if (origin && text && jsc_value_is_string(origin) && jsc_value_is_string(text)) {
        gchar* originText = jsc_value_to_string(origin);
        gchar* messageText = jsc_value_to_string(text);
        // Both texts are freed right after this call, so their pointers hold only while it runs.
        view->Tell(originText, messageText);
        g_free(originText);
        g_free(messageText);
    }
    if (origin)
        g_object_unref(origin);
    if (text)
        g_object_unref(text);
}

gboolean vqWebKitView::OnDrawCaption(GtkWidget* widget, cairo_t* cr, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    cairo_set_source_rgb(cr, kCaptionRed, kCaptionGreen, kCaptionBlue);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans 20px");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, view->m_strBackLabel.c_str(), -1);
    int labelWidth = 0, labelHeight = 0;
    pango_layout_get_pixel_size(layout, &labelWidth, &labelHeight);
    drawText(cr, layout, kBackLeft, (height - labelHeight) / 2.0);
    // The title keeps the same distance from both sides and so is centred on the whole caption.
    // With a label 40 wide the inset is 30 + 40 + 20 = 90, which leaves 220 of a width of 400.
    const int inset = kBackLeft + labelWidth + 20;
    pango_layout_set_text(layout, view->m_strTitle.c_str(), -1);
    // Pango counts in 1/PANGO_SCALE of a pixel and takes a negative width as no limit, so a narrow
    // caption is held at 0.
    pango_layout_set_width(layout, std::max(0, width - 2 * inset) * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // Keeps a title that contains line breaks on one line.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    int titleWidth = 0, titleHeight = 0;
    pango_layout_get_pixel_size(layout, &titleWidth, &titleHeight);
    drawText(cr, layout, inset, (height - titleHeight) / 2.0);
    g_object_unref(layout);
    return TRUE;
}

// The back label closes the web view; the rest of a pop-up's caption moves it.
gboolean vqWebKitView::OnCaptionPress(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    if (event->button != 1)
        return FALSE;
    // The label's zone is 20 high and centred: a caption of 60 takes taps from 20 to 40. Its width
    // is fixed and does not follow the label's text.
    const double labelTop = (view->m_spec.captionHeight - 20) / 2.0;
    if (event->x >= kBackLeft && event->x <= kBackRight && event->y >= labelTop && event->y <= labelTop + 20) {
        if (view->m_pListener)
            view->m_pListener->OnNotify(1);
        return TRUE;
    }
    if (view->m_spec.popup) {
        // The window has no frame to drag, so the window manager is asked to move it from the
        // press onward.
        gtk_window_begin_move_drag(GTK_WINDOW(view->m_pHost), event->button, static_cast<int>(event->x_root),
                                   static_cast<int>(event->y_root), event->time);
        return TRUE;
    }
    return FALSE;
}

// White, the page-loading picture (or the product name) in a box above the middle, the waiting picture
// turning on a white square below it, and "加载中" beside that.
gboolean vqWebKitView::OnDrawLoading(GtkWidget* widget, cairo_t* cr, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    const double width = gtk_widget_get_allocated_width(widget);
    const double height = gtk_widget_get_allocated_height(widget);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_surface_t* loading = view->m_pPageLoadingPicture;
    double boxWidth = width, boxHeight = 50;
    if (loading) {
        // The box is half the shorter side wide and keeps the picture's proportions. In a window
        // of 800 x 600 it is 300 wide, and a picture of 200 x 100 makes it 151 high. The max keeps
        // a width of 0 out of the division.
        boxWidth = std::min(width / 2, height / 2);
        boxHeight = cairo_image_surface_get_height(loading) * boxWidth /
                        std::max(1, cairo_image_surface_get_width(loading)) + 1;
    }
    const double boxX = (width - boxWidth) / 2;
    const double boxY = (height - boxHeight) / 2 - 50;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    if (loading) {
        drawPicture(cr, loading, boxX, boxY, boxWidth, boxHeight);
    } else {
        PangoFontDescription* font = pango_font_description_from_string("Sans Heavy 40px");
        // Replaces the size in the font string with 0.8 of the box height, which is 40 for the box
        // of 50 used without a picture.
        pango_font_description_set_absolute_size(font, boxHeight * PANGO_SCALE * 0.8);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_set_text(layout, "Quillan", -1);
        int textWidth = 0, textHeight = 0;
        pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
        cairo_set_source_rgb(cr, 210 / 255.0, 210 / 255.0, 210 / 255.0);
        drawText(cr, layout, boxX + (boxWidth - textWidth) / 2, boxY + (boxHeight - textHeight) / 2);
    }
    cairo_save(cr);
    // Moves the origin to the middle of the square before turning, so that it spins in place. The
    // restore below undoes both before the text is drawn.
    cairo_translate(cr, boxX + boxWidth / 2 - 37, boxY + boxHeight + 30);
    cairo_rotate(cr, view->m_nAngle * M_PI / 180);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, -20, -20, 40, 40);
    cairo_fill(cr);
    if (view->m_pWaitingPicture)
        drawTinted(cr, view->m_pWaitingPicture, -13, -13, 26, 26);
    cairo_restore(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans Light 24px");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, "加载中", -1);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    // The text's middle lies 30 below the box, level with the turning picture: a height of 24
    // starts at 18. It begins 12 left of the centre, just clear of the upright square, which ends
    // at 17 left.
    drawText(cr, layout, boxX + boxWidth / 2 - 12, boxY + boxHeight + (60 - textHeight) / 2.0);
    g_object_unref(layout);
    return TRUE;
}

gboolean vqWebKitView::OnLoadingTick(gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    // At 5 degrees every 40 ms a full turn takes 72 ticks, about 2.9 seconds.
    view->m_nAngle = (view->m_nAngle + 5) % 360;
    if (view->m_pLoading)
        gtk_widget_queue_draw(view->m_pLoading);
    return G_SOURCE_CONTINUE;
}

void vqWebKitView::OnHostPress(GtkGestureMultiPress* gesture, gint, gdouble x, gdouble y, gpointer self) {
    // Indexed by vqHostEdges::Edge, so the order must follow that enum. The first entry only fills
    // the place of kNone, which returns before the table is read.
    static const GdkWindowEdge kEdges[] = {GDK_WINDOW_EDGE_WEST,       GDK_WINDOW_EDGE_WEST,
                                           GDK_WINDOW_EDGE_NORTH_WEST, GDK_WINDOW_EDGE_NORTH,
                                           GDK_WINDOW_EDGE_NORTH_EAST, GDK_WINDOW_EDGE_EAST,
                                           GDK_WINDOW_EDGE_SOUTH_EAST, GDK_WINDOW_EDGE_SOUTH,
                                           GDK_WINDOW_EDGE_SOUTH_WEST};
    auto* view = static_cast<vqWebKitView*>(self);
    // With strips of 4, a press at (6, 2) lies in the top strip and within 8 of the left side, so
    // it takes the top-left corner.
    const vqHostEdges::Edge edge =
        vqHostEdges::EdgeAt(gtk_widget_get_allocated_width(view->m_pHost), gtk_widget_get_allocated_height(view->m_pHost),
                            static_cast<int>(x), static_cast<int>(y), kResizeStrip);
    const GdkEvent* event = gtk_gesture_get_last_event(GTK_GESTURE(gesture),
                                                       gtk_gesture_get_last_updated_sequence(GTK_GESTURE(gesture)));
    double rootX = 0, rootY = 0;
    if (edge == vqHostEdges::kNone || !event || !gdk_event_get_root_coords(event, &rootX, &rootY))
        return;
    // Claiming the press keeps it from the page, which would otherwise react to it as a click
    // under the strip.
    gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
    gtk_window_begin_resize_drag(GTK_WINDOW(view->m_pHost), kEdges[edge], 1, static_cast<int>(rootX),
                                 static_cast<int>(rootY), gdk_event_get_time(event));
}

// The window manager's close button asks the registry; the window stays until it closes the web view.
gboolean vqWebKitView::OnDeleteHost(GtkWidget*, GdkEvent*, gpointer self) {
    auto* view = static_cast<vqWebKitView*>(self);
    if (view->m_pListener)
        view->m_pListener->OnNotify(1);
    // TRUE stops GTK's default handling, which would destroy the window while the members still
    // point to it.
    return TRUE;
}
