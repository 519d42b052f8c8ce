/* A Wayland client that shows a small window and holds an idle inhibitor
 * (zwp_idle_inhibitor_v1) on it, as a video player does, until it is
 * ended. Prints "inhibiting" once its surface has content and the inhibitor
 * is made.
 *
 *   idle_inhibitor
 */
#define _GNU_SOURCE
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <wayland-client.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

/* Null until global() binds them. main() checks all four after its first roundtrip, because one
   that the compositor does not announce stays null. */
static struct wl_compositor *compositor;
static struct wl_shm *shm;
static struct xdg_wm_base *wm_base;
static struct zwp_idle_inhibit_manager_v1 *inhibit_manager;
/* Set by surface_configure() and not cleared again; main() draws only after it, since xdg-shell
   forbids attaching a buffer before the first configure has been acknowledged. */
static int configured;

static void global(void *data, struct wl_registry *registry, uint32_t name,
                   const char *interface, uint32_t version)
{
    (void)data;
    (void)version;
    /* Binding at version 1 keeps events of later versions away, so the one-entry listener for
       xdg_wm_base is complete. */
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        inhibit_manager =
                wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1);
}

/* Has to exist although it does nothing: libwayland aborts when an event arrives for a null
   listener entry. */
static void global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void ping(void *data, struct xdg_wm_base *base, uint32_t serial)
{
    (void)data;
    /* The pong must carry the ping's own serial, or the compositor may take the client for hung. */
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener wm_base_listener = {ping};

static void surface_configure(void *data, struct xdg_surface *surface, uint32_t serial)
{
    (void)data;
    xdg_surface_ack_configure(surface, serial);
    configured = 1;
}

static const struct xdg_surface_listener surface_listener = {surface_configure};

/* Returns a buffer of one colour, or NULL if its memory cannot be had. For 320 by 240 the stride
   is 1280 bytes and the size 307200. It needs shm to be bound already. */
static struct wl_buffer *make_buffer(int width, int height)
{
    const int stride = width * 4, size = stride * height;
    int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0)
        return NULL;
    uint32_t *pixels = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED)
        return NULL;
    /* The top byte of an ARGB8888 pixel is alpha; ff makes the window opaque. */
    for (int i = 0; i < width * height; ++i)
        pixels[i] = 0xff3060c0;
    /* The pixels stay in the shared memory file, so neither this mapping nor, once the buffer is
       made, the pool and the descriptor are needed. libwayland sends its own duplicate of fd. */
    munmap(pixels, (size_t)size);
    struct wl_shm_pool *pool = wl_shm_create_pool(shm, fd, size);
    struct wl_buffer *buffer =
            wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "idle_inhibitor: no Wayland display\n");
        return 2;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    /* Returns once the compositor has answered, by which time global() has run for every global
       announced at the start. */
    wl_display_roundtrip(display);
    if (!compositor || !shm || !wm_base || !inhibit_manager) {
        fprintf(stderr, "idle_inhibitor: the compositor lacks a global it needs\n");
        return 2;
    }
    xdg_wm_base_add_listener(wm_base, &wm_base_listener, NULL);
    struct wl_surface *surface = wl_compositor_create_surface(compositor);
    struct xdg_surface *xdg = xdg_wm_base_get_xdg_surface(wm_base, surface);
    xdg_surface_add_listener(xdg, &surface_listener, NULL);
    struct xdg_toplevel *toplevel = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_set_title(toplevel, "idle inhibitor");
    xdg_toplevel_set_app_id(toplevel, "idle-inhibitor");
    /* This commit without a buffer asks the compositor for the first configure event; the loop
       below would otherwise wait for nothing. */
    wl_surface_commit(surface);
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
    struct wl_buffer *buffer = make_buffer(320, 240);
    if (!buffer) {
        fprintf(stderr, "idle_inhibitor: no buffer\n");
        return 2;
    }
    /* The inhibitor object is not kept: it lasts until the connection closes, which is when the
       client ends. */
    zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_manager, surface);
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage(surface, 0, 0, 320, 240);
    wl_surface_commit(surface);
    /* Waits until the compositor has handled the requests above, so whoever reads "inhibiting" can
       count on them having arrived. */
    wl_display_roundtrip(display);
    printf("inhibiting\n");
    /* Into a pipe stdout is fully buffered, and the line would stay here while the loop below
       runs. */
    fflush(stdout);
    /* Goes on answering pings until the connection fails. */
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
