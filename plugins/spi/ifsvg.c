/* SVG pictures through librsvg, drawn at their own size (their width and
 * height, else their view box) over white.
 *
 * The document is handed to librsvg from memory with no base file. librsvg
 * then resolves no reference but data: URLs, which are inside the document
 * itself: no image, xi:include or style sheet from another file, nothing from
 * the network. External entities are never loaded by librsvg, and the XML
 * parser keeps its limits (no RSVG_HANDLE_FLAG_UNLIMITED). */
#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>
#include <math.h>
#include <string.h>

#include "spi_common.h"

/* SVG is text, and nothing in it bounds its length by the picture's size.
 * 64 MiB is far beyond the drawings people make (a detailed map, or a page
 * with embedded photographs, runs to a few MB), and librsvg's parsed tree,
 * several times the text, then still fits a decode's memory. libxml2 takes
 * no single text or attribute over 10 MB anyway, as we do not ask librsvg
 * to lift its limits. */
#define SVG_INPUT_LIMIT ((uint64_t)64 << 20)

typedef struct job {
  RsvgHandle* handle;
  double width, height; /* exact, in pixels */
} job;

static void finish(void* p) {
  job* j = p;
  if (j->handle) g_object_unref(j->handle);
}

static int load(job* j, const spi_source* in) {
  if (in->size > G_MAXSSIZE) return SPI_NO_MEMORY;
  GInputStream* stream = g_memory_input_stream_new_from_data(in->data, (gssize)in->size, NULL);
  if (!stream) return SPI_NO_MEMORY;
  GError* error = NULL;
  j->handle = rsvg_handle_new_from_stream_sync(stream, NULL /* no base file */, RSVG_HANDLE_FLAGS_NONE, NULL,
                                               &error);
  g_object_unref(stream);
  if (!j->handle) {
    g_clear_error(&error);
    return SPI_BROKEN_DATA;
  }
  rsvg_handle_set_dpi(j->handle, 96); /* CSS's inch */

  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(j->handle, &w, &h)) {
    /* Percentages or no size at all: the view box's. */
    gboolean has_viewbox = FALSE;
    RsvgRectangle viewbox;
    rsvg_handle_get_intrinsic_dimensions(j->handle, NULL, NULL, NULL, NULL, &has_viewbox, &viewbox);
    if (!has_viewbox) return SPI_BROKEN_DATA;
    w = viewbox.width, h = viewbox.height;
  }
  if (!isfinite(w) || !isfinite(h) || w < 0 || h < 0) return SPI_BROKEN_DATA;
  if (w > SPI_MAX_SIDE || h > SPI_MAX_SIDE) return SPI_NO_MEMORY;
  j->width = w, j->height = h;
  /* Partly covered pixels at the edges are kept. */
  return spi_size_ok((int64_t)ceil(w), (int64_t)ceil(h)) ? SPI_SUCCESS : SPI_NO_MEMORY;
}

/* The document over white on cairo's surface. */
static int render(const job* j, cairo_surface_t* surface, cairo_t* cairo) {
  if (cairo_status(cairo) != CAIRO_STATUS_SUCCESS) return SPI_NO_MEMORY; /* the surface's failure too */
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  const RsvgRectangle viewport = {0, 0, j->width, j->height};
  GError* error = NULL;
  if (!rsvg_handle_render_document(j->handle, cairo, &viewport, &error)) {
    g_clear_error(&error);
    return SPI_BROKEN_DATA;
  }
  cairo_surface_flush(surface);
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS ? SPI_SUCCESS : SPI_BROKEN_DATA;
}

/* Cairo's pixels are native 32-bit words, red in bits 16-23. */
static void copy_rows(cairo_surface_t* surface, spi_dib* dib) {
  const uint8_t* rows = cairo_image_surface_get_data(surface);
  const size_t stride = (size_t)cairo_image_surface_get_stride(surface);
  for (int32_t y = 0; y < dib->height; ++y) {
    const uint32_t* in = (const uint32_t*)(const void*)(rows + stride * (size_t)y);
    uint8_t* out = spi_dib_row(dib, y);
    for (int32_t x = 0; x < dib->width; ++x, out += 3) {
      out[0] = (uint8_t)in[x];
      out[1] = (uint8_t)(in[x] >> 8);
      out[2] = (uint8_t)(in[x] >> 16);
    }
  }
}

/* Drawn on a surface that lives only as long as this. */
static int draw(const job* j, spi_dib* dib) {
  const int32_t width = (int32_t)ceil(j->width), height = (int32_t)ceil(j->height);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cairo = cairo_create(surface); /* never NULL; in error when the surface is */
  int r = render(j, surface, cairo);
  if (r == SPI_SUCCESS) r = spi_dib_make(dib, width, height);
  if (r == SPI_SUCCESS) copy_rows(surface, dib);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  return r;
}

static int decode(void* p, spi_source* in, PictureInfo* info, spi_dib* dib) {
  job* j = p;
  const int r = load(j, in);
  if (r != SPI_SUCCESS) return r;
  if (!info) return draw(j, dib);
  spi_fill_info(info, (int32_t)ceil(j->width), (int32_t)ceil(j->height), 24);
  return SPI_SUCCESS;
}

/* ---- the signature ---------------------------------------------------------- */

static int starts_with(const uint8_t* p, size_t n, const char* text) {
  const size_t k = strlen(text);
  return n >= k && memcmp(p, text, k) == 0;
}

/* Where text starts in p[0..n), or n. */
static size_t find(const uint8_t* p, size_t n, const char* text) {
  const size_t k = strlen(text);
  for (size_t i = 0; i + k <= n; ++i)
    if (memcmp(p + i, text, k) == 0) return i;
  return n;
}

static int is_blank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/* Whether the XML name at p (up to a blank, '>', '/' or '[') is "svg",
 * with or without a namespace prefix. */
static int names_svg(const uint8_t* p, size_t n) {
  size_t end = 0, local = 0;
  while (end < n && !is_blank(p[end]) && p[end] != '>' && p[end] != '/' && p[end] != '[') {
    if (p[end] == ':') local = end + 1;
    ++end;
  }
  return end < n && end - local == 3 && memcmp(p + local, "svg", 3) == 0;
}

/* The root element, after a byte-order mark, the XML declaration, comments,
 * processing instructions and blanks, is svg; or the document type, which
 * names the root, says it will be. */
static int svg_root(const uint8_t* p, size_t n) {
  size_t i = starts_with(p, n, "\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    while (i < n && is_blank(p[i])) ++i;
    if (starts_with(p + i, n - i, "<!--")) {
      const size_t end = i + 4 + find(p + i + 4, n - i - 4, "-->");
      if (end >= n) return 0;
      i = end + 3;
    } else if (starts_with(p + i, n - i, "<?")) {
      const size_t end = i + 2 + find(p + i + 2, n - i - 2, "?>");
      if (end >= n) return 0;
      i = end + 2;
    } else if (starts_with(p + i, n - i, "<!DOCTYPE")) {
      i += 9;
      while (i < n && is_blank(p[i])) ++i;
      return names_svg(p + i, n - i);
    } else {
      return i < n && p[i] == '<' && names_svg(p + i + 1, n - i - 1);
    }
  }
}

static const spi_format svg_format = {svg_root, SPI_PROBE_BYTES, SVG_INPUT_LIMIT, sizeof(job), decode, finish};

SPI_PLUGIN(svg_format)
