/* A weston module that gives the headless compositor a seat with a keyboard
 * and a pointer. The headless back-end makes none, and without a seat no
 * client can own the clipboard or take the keyboard focus. */
#include <libweston/libweston.h>
#include <stdlib.h>
#include <wayland-server-core.h>

/* libweston exports these for its back-ends; their header is not installed. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* name);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_init_pointer(struct weston_seat* seat);
void weston_seat_release(struct weston_seat* seat);

struct test_seat {
  struct weston_seat seat;
  struct wl_listener destroy;
};

static void seat_destroy(struct wl_listener* listener, void* data) {
  (void)data;
  struct test_seat* s = wl_container_of(listener, s, destroy);
  wl_list_remove(&s->destroy.link);
  weston_seat_release(&s->seat);
  free(s);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  (void)argc;
  (void)argv;
  struct test_seat* s = calloc(1, sizeof *s);
  if (!s) return -1;
  weston_seat_init(&s->seat, compositor, "seat0");
  if (weston_seat_init_keyboard(&s->seat, NULL) < 0) {
    weston_seat_release(&s->seat);
    free(s);
    return -1;
  }
  weston_seat_init_pointer(&s->seat);
  s->destroy.notify = seat_destroy;
  wl_signal_add(&compositor->destroy_signal, &s->destroy);
  return 0;
}
