#include "settings/DesktopIdleDelay.h"

#include <gio/gio.h>

int DesktopIdleDelay::blankSeconds()
{
    // Asking GSettings for a schema that is not installed aborts the
    // program, so the schema is looked up first.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return -1;
    GSettingsSchema *schema =
            g_settings_schema_source_lookup(source, "org.gnome.desktop.session", TRUE);
    if (!schema)
        return -1;
    int seconds = -1;
    if (g_settings_schema_has_key(schema, "idle-delay")) {
        GSettings *settings = g_settings_new_full(schema, nullptr, nullptr);
        GVariant *value = g_settings_get_value(settings, "idle-delay");
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32))
            seconds = int(MIN(g_variant_get_uint32(value), guint32(1) << 30));
        g_variant_unref(value);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return seconds;
}
