#include "os/gtk/DBusFileManager.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr const char* kInterface =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' name='URIs' direction='in'/>"
    "<arg type='s' name='StartupId' direction='in'/></method>"
    "</interface></node>";

// GLib's private bus takes these from the whole process's environment and never gives them back; the
// tests that run after it in the same process need the display and the runtime folder.
class SessionVariables {
public:
    SessionVariables() {
        for (const char* name : {"DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
                                 "DBUS_STARTER_ADDRESS", "DBUS_STARTER_BUS_TYPE"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SessionVariables() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A file manager on a private session bus, answering on a thread of its own: records each ShowItems call.
class FakeFileManagerService {
public:
    FakeFileManagerService() {
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
        thread_ = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait_for(lock, std::chrono::seconds(10), [this] { return owned_ || failed_; });
    }
    ~FakeFileManagerService() {
        if (loop_)
            g_main_loop_quit(loop_);
        thread_.join();
        g_test_dbus_down(bus_);
        g_object_unref(bus_);
    }
    bool Ready() {
        std::lock_guard<std::mutex> lock(mutex_);
        return owned_;
    }
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* service = static_cast<FakeFileManagerService*>(self);
        gchar* text = g_variant_print(parameters, FALSE);
        {
            std::lock_guard<std::mutex> lock(service->mutex_);
            service->calls_.push_back(std::string(method) + text);
        }
        g_free(text);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    static void OnNameAcquired(GDBusConnection*, const gchar*, gpointer self) {
        auto* service = static_cast<FakeFileManagerService*>(self);
        std::lock_guard<std::mutex> lock(service->mutex_);
        service->owned_ = true;
        service->ready_.notify_all();
    }
    void Run() {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus_),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
        if (!connection || !node ||
            !g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1", node->interfaces[0],
                                               &vtable, this, nullptr, nullptr)) {
            std::lock_guard<std::mutex> lock(mutex_);
            failed_ = true;
            ready_.notify_all();
        } else {
            const guint name = g_bus_own_name_on_connection(connection, "org.freedesktop.FileManager1",
                                                            G_BUS_NAME_OWNER_FLAGS_NONE, OnNameAcquired, nullptr,
                                                            this, nullptr);
            loop_ = g_main_loop_new(context, FALSE);
            g_main_loop_run(loop_);
            g_bus_unown_name(name);
            g_main_loop_unref(loop_);
        }
        g_clear_error(&error);
        if (node)
            g_dbus_node_info_unref(node);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    // First: put back only once the bus is down.
    SessionVariables variables_;
    GTestDBus* bus_ = nullptr;
    std::thread thread_;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::condition_variable ready_;
    bool owned_ = false;
    bool failed_ = false;
    std::vector<std::string> calls_;
};

TEST(DBusFileManager, AsksTheSessionsFileManagerToShowTheItems) {
    FakeFileManagerService service;
    ASSERT_TRUE(service.Ready());
    os::DBusFileManager fileManager;
    EXPECT_TRUE(fileManager.showItems({"file:///home/u/a%20b.txt"}));
    EXPECT_EQ(service.Calls(), std::vector<std::string>{"ShowItems(['file:///home/u/a%20b.txt'], '')"});
    EXPECT_FALSE(fileManager.showItems({}));
    EXPECT_EQ(service.Calls().size(), 1u);
}

// The tests after this one in the same process still find the display and the runtime folder.
TEST(DBusFileManager, ThePrivateBusLeavesTheSessionsVariablesAsTheyWere) {
    const SessionVariables real;
    setenv("DISPLAY", ":57", 1);
    setenv("XDG_RUNTIME_DIR", "/run/user/57", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        FakeFileManagerService service;
        ASSERT_TRUE(service.Ready());
    }
    EXPECT_STREQ(std::getenv("DISPLAY"), ":57");
    EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/57");
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
}

}  // namespace
