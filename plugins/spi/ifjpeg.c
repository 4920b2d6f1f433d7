/* JPEG pictures through libjpeg-turbo, shown as a browser shows them: turned
 * as their Exif orientation says, and four-channel (CMYK and YCCK) pictures
 * in the colours a browser gives them without a colour profile. Decoder
 * errors jump back to the function that set the jump and become
 * SPI_BROKEN_DATA; warnings (a truncated file, say) are ignored and the
 * picture is what could be read. */
#include "spi_common.h"  /* first: jpeglib.h needs stdio.h */

#include <jpeglib.h>
#include <setjmp.h>
#include <stddef.h>
#include <string.h>

typedef struct error_exit {
  struct jpeg_error_mgr pub;
  jmp_buf jump;
} error_exit;

/* Everything the decode changes lives here, outside the function that sets
 * the jump, so that its values are still good after a jump. */
typedef struct job {
  struct jpeg_decompress_struct cinfo;
  error_exit error;
  int created;
  JSAMPLE* row; /* a decoded row that does not go straight into the bitmap */
} job;

static void on_error(j_common_ptr cinfo) { longjmp(((error_exit*)cinfo->err)->jump, 1); }
static void on_message(j_common_ptr cinfo) { (void)cinfo; }

static void finish(void* p) {
  job* j = p;
  if (j->created) jpeg_destroy_decompress(&j->cinfo);
  free(j->row);
}

/* ---- Exif orientation -------------------------------------------------------- */

static unsigned get16(const uint8_t* p, int big) { return big ? (unsigned)p[0] << 8 | p[1] : (unsigned)p[1] << 8 | p[0]; }
static uint32_t get32(const uint8_t* p, int big) {
  return big ? (uint32_t)get16(p, 1) << 16 | get16(p + 2, 1) : (uint32_t)get16(p + 2, 0) << 16 | get16(p, 0);
}

/* The Orientation tag (1 to 8) of the first Exif block's first directory,
 * as browsers read it; 1 (upright) when there is none or it is not valid. */
static int orientation(j_decompress_ptr cinfo) {
  for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1 || m->data_length < 14 || memcmp(m->data, "Exif\0\0", 6) != 0) continue;
    const uint8_t* tiff = m->data + 6;
    const size_t size = m->data_length - 6;
    const int big = tiff[0] == 'M';
    if (!(memcmp(tiff, "II\x2A\0", 4) == 0 || memcmp(tiff, "MM\0\x2A", 4) == 0)) return 1;
    const uint32_t ifd = get32(tiff + 4, big);
    if (ifd > size || size - ifd < 2) return 1;
    const unsigned count = get16(tiff + ifd, big);
    for (unsigned i = 0; i < count && (size - ifd - 2) / 12 > i; ++i) {
      const uint8_t* entry = tiff + ifd + 2 + 12 * i;
      if (get16(entry, big) != 0x0112) continue;
      const unsigned value = get16(entry + 8, big);
      return get16(entry + 2, big) == 3 && get32(entry + 4, big) == 1 && value >= 1 && value <= 8 ? (int)value : 1;
    }
    return 1;
  }
  return 1;
}

/* Where stored row y's first pixel lands in the bitmap, and how far on the
 * next one does: mirrored (2, 4, 5, 7 against 1, 3, 6, 8), upside down (3,
 * 4) or a quarter turned, right (6) or left (8). w and h are the stored
 * picture's sides. */
static uint8_t* landing(const spi_dib* d, int o, int32_t y, int32_t w, int32_t h, ptrdiff_t* step) {
  const ptrdiff_t across = 3, down = (ptrdiff_t)d->stride;
  switch (o) {
    case 2: *step = -across; return spi_dib_row(d, y) + 3 * (w - 1);
    case 3: *step = -across; return spi_dib_row(d, h - 1 - y) + 3 * (w - 1);
    case 4: *step = across; return spi_dib_row(d, h - 1 - y);
    case 5: *step = down; return spi_dib_row(d, 0) + 3 * y;
    case 6: *step = down; return spi_dib_row(d, 0) + 3 * (h - 1 - y);
    case 7: *step = -down; return spi_dib_row(d, w - 1) + 3 * (h - 1 - y);
    case 8: *step = -down; return spi_dib_row(d, w - 1) + 3 * y;
    default: *step = across; return spi_dib_row(d, y);
  }
}

/* ---- the decode ------------------------------------------------------------------ */

/* One decoded row into the bitmap. Four-channel samples are taken as
 * Adobe's inverted CMYK (255 is no ink), as browsers take every CMYK and
 * YCCK JPEG whether or not it has Adobe's marker, and turned to RGB the
 * naive way browsers use without a profile: red = C * K / 255 of the
 * stored samples (that is (1 - cyan) (1 - black)), green from M, blue
 * from Y. libjpeg has already turned YCCK into such CMYK. */
static void place_row(const spi_dib* d, int o, const JSAMPLE* in, int four, int32_t y, int32_t w, int32_t h) {
  ptrdiff_t step;
  uint8_t* out = landing(d, o, y, w, h, &step);
  for (int32_t x = 0; x < w; ++x, out += step) {
    if (four) {
      const unsigned k = in[3];
      out[0] = (uint8_t)((in[2] * k + 127) / 255);
      out[1] = (uint8_t)((in[1] * k + 127) / 255);
      out[2] = (uint8_t)((in[0] * k + 127) / 255);
      in += 4;
    } else {
      out[0] = in[0], out[1] = in[1], out[2] = in[2];
      in += 3;
    }
  }
}

static int decode(void* p, spi_source* in, PictureInfo* info, spi_dib* dib) {
  job* j = p;
  j->cinfo.err = jpeg_std_error(&j->error.pub);
  j->error.pub.error_exit = on_error;
  j->error.pub.output_message = on_message;
  if (setjmp(j->error.jump)) return SPI_BROKEN_DATA;
  jpeg_create_decompress(&j->cinfo);
  j->created = 1;
  if (in->file)
    jpeg_stdio_src(&j->cinfo, in->file);
  else
    jpeg_mem_src(&j->cinfo, in->data, (unsigned long)in->size);
  jpeg_save_markers(&j->cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&j->cinfo, TRUE);
  const int32_t w = (int32_t)j->cinfo.image_width, h = (int32_t)j->cinfo.image_height;
  if (!spi_size_ok(j->cinfo.image_width, j->cinfo.image_height)) return SPI_NO_MEMORY;
  const int o = orientation(&j->cinfo);
  const int32_t width = o >= 5 ? h : w, height = o >= 5 ? w : h;
  if (info) {
    spi_fill_info(info, width, height, (int16_t)(8 * j->cinfo.num_components));
    return SPI_SUCCESS;
  }

  const int four = j->cinfo.jpeg_color_space == JCS_CMYK || j->cinfo.jpeg_color_space == JCS_YCCK;
  j->cinfo.out_color_space = four ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&j->cinfo);
  const int r = spi_dib_make(dib, width, height);
  if (r != SPI_SUCCESS) return r;
  const int direct = !four && o == 1;
  if (!direct && !(j->row = malloc((size_t)w * (four ? 4 : 3)))) return SPI_NO_MEMORY;
  while (j->cinfo.output_scanline < j->cinfo.output_height) {
    const int32_t y = (int32_t)j->cinfo.output_scanline;
    JSAMPROW target = direct ? spi_dib_row(dib, y) : j->row;
    if (jpeg_read_scanlines(&j->cinfo, &target, 1) != 1) return SPI_BROKEN_DATA;
    if (!direct) place_row(dib, o, j->row, four, y, w, h);
  }
  jpeg_finish_decompress(&j->cinfo);
  return SPI_SUCCESS;
}

static int signature(const uint8_t* head, size_t got) {
  return got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

static const spi_format jpeg_format = {signature, 3, 0, sizeof(job), decode, finish};

SPI_PLUGIN(jpeg_format)
