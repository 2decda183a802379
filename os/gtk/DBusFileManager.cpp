/*
 * Asks the session bus's file manager to show a list of URIs, blocking until it replies. True
 * means that a reply came back; an empty list, a missing bus, a D-Bus error and a timeout all end
 * as false.
 */
#include "os/gtk/DBusFileManager.h"

#include <gio/gio.h>

namespace os {

namespace {

constexpr const char* kService = "org.freedesktop.FileManager1";
constexpr const char* kPath = "/org/freedesktop/FileManager1";
// A file manager that does not answer within this time counts as none.
constexpr int kCallTimeoutMs = 5000;

}  // namespace

bool DBusFileManager::showItems(const std::vector<std::string>& uris) {
    if (uris.empty())
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariantBuilder items;
    g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
    for (const std::string& uri : uris)
        g_variant_builder_add(&items, "s", uri.c_str());
    // The call takes over the floating tuple and g_variant_new uses up the builder, so neither is
    // freed here.
    GVariant* reply = g_dbus_connection_call_sync(bus, kService, kPath, kService, "ShowItems",
                                                  g_variant_new("(ass)", &items, ""), nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    g_variant_unref(reply);
    return true;
}

}  // namespace os
