/* GIF pictures through giflib: the first frame, placed on the picture's
 * logical screen. Transparent pixels and the screen outside the frame are
 * white, the colour the preview's wallpaper surface starts as. */
#include <gif_lib.h>
#include <string.h>

#include "spi_common.h"

typedef struct job {
  GifFileType* gif;
  /* One row of palette indexes, as wide as the frame rather than the screen. */
  GifPixelType* line;
} job;

/* A short count at the end of the data is passed on as it is, and giflib takes it as a read error. */
static int on_read(GifFileType* gif, GifByteType* out, int n) {
  return n <= 0 ? 0 : (int)spi_source_read(gif->UserData, out, (size_t)n);
}

static void finish(void* p) {
  job* j = p;
  if (j->gif) DGifCloseFile(j->gif, NULL);
  free(j->line);
}

/* Skips to the first frame's descriptor, noting its transparent colour. */
static int find_first_frame(GifFileType* gif, int* transparent) {
  *transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return SPI_BROKEN_DATA;
    if (type == IMAGE_DESC_RECORD_TYPE)
      return DGifGetImageDesc(gif) == GIF_ERROR ? SPI_BROKEN_DATA : SPI_SUCCESS;
    if (type == TERMINATE_RECORD_TYPE) return SPI_BROKEN_DATA;
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code = 0;
    GifByteType* block = NULL;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return SPI_BROKEN_DATA;
    /* block[0] is the length of the data after it, so 4 or more makes block[4], the transparent
       index, readable. Bit 0 of the flags says whether that index counts. */
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
      *transparent = block[4];
    /* The remaining sub-blocks must be read through before giflib can find the next record. */
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return SPI_BROKEN_DATA;
  }
}

/* Given info, it stops after the screen header and reads no frame. Early returns release nothing
   themselves; finish does that from the job. */
static int decode(void* state, spi_source* source, PictureInfo* info, spi_dib* dib) {
  job* j = state;
  int error = 0;
  j->gif = DGifOpen(source, on_read, &error);
  if (!j->gif) return error == D_GIF_ERR_NOT_ENOUGH_MEM ? SPI_NO_MEMORY : SPI_UNKNOWN_FORMAT;
  const int32_t width = j->gif->SWidth, height = j->gif->SHeight;
  if (!spi_size_ok(width, height)) return SPI_NO_MEMORY;
  if (info) {
    spi_fill_info(info, width, height, (int16_t)(j->gif->SColorMap ? j->gif->SColorMap->BitsPerPixel : 8));
    return SPI_SUCCESS;
  }
  int transparent;
  int r = find_first_frame(j->gif, &transparent);
  if (r != SPI_SUCCESS) return r;
  const GifImageDesc* frame = &j->gif->Image;
  /* The frame's own palette wins over the screen's. */
  const ColorMapObject* map = frame->ColorMap ? frame->ColorMap : j->gif->SColorMap;
  if (!map || frame->Width <= 0 || frame->Height <= 0) return SPI_BROKEN_DATA;

  if ((r = spi_dib_make(dib, width, height)) != SPI_SUCCESS) return r;
  for (int32_t y = 0; y < height; ++y) memset(spi_dib_row(dib, y), 0xFF, (size_t)width * 3);
  if (!(j->line = malloc((size_t)frame->Width))) return SPI_NO_MEMORY;

  /* Interlaced rows come in four passes: with 10 rows, 0 and 8, then 4, then 2 and 6, then 1, 3,
     5, 7 and 9. */
  static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  const int passes = frame->Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int row = frame->Interlace ? start[pass] : 0; row < frame->Height;
         row += frame->Interlace ? step[pass] : 1) {
      /* Rows below the screen are decoded too, as the compressed data can only be read in order. */
      if (DGifGetLine(j->gif, j->line, frame->Width) == GIF_ERROR) return SPI_BROKEN_DATA;
      const int32_t y = frame->Top + row;
      /* Not a break: a later interlace pass starts again higher up, perhaps on the screen. */
      if (y >= height) continue;
      uint8_t* out = spi_dib_row(dib, y);
      for (int x = 0; x < frame->Width && frame->Left + x < width; ++x) {
        const int index = j->line[x];
        if (index == transparent) continue;
        uint8_t* p = out + 3 * (frame->Left + x);
        /* Damaged data can hold an index past the palette's end; such pixels become black. */
        if (index < map->ColorCount) {
          const GifColorType c = map->Colors[index];
          p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red;
        } else {
          p[0] = p[1] = p[2] = 0;
        }
      }
    }
  }
  return SPI_SUCCESS;
}

static int signature(const uint8_t* head, size_t got) {
  return got == 6 && (memcmp(head, "GIF87a", 6) == 0 || memcmp(head, "GIF89a", 6) == 0);
}

static const spi_format gif_format = {signature, 6, 0, sizeof(job), decode, finish};

SPI_PLUGIN(gif_format)
