/* GIF pictures through giflib: the first frame, placed on the picture's
 * logical screen. Transparent pixels and the screen outside the frame are
 * white, the colour the preview's wallpaper surface starts as. */
#include <gif_lib.h>
#include <string.h>

#include "spi_common.h"

typedef struct job {
  spi_source source;
  GifFileType* gif;
  GifPixelType* line;
  spi_dib dib;
} job;

static int on_read(GifFileType* gif, GifByteType* out, int n) {
  return n <= 0 ? 0 : (int)spi_source_read(gif->UserData, out, (size_t)n);
}

static int open_job(job* j, const char* buf, int64_t len, uint32_t flag) {
  memset(j, 0, sizeof *j);
  int r = spi_source_open(&j->source, buf, len, flag);
  if (r != SPI_SUCCESS) return r;
  int error = 0;
  j->gif = DGifOpen(&j->source, on_read, &error);
  if (!j->gif) return error == D_GIF_ERR_NOT_ENOUGH_MEM ? SPI_NO_MEMORY : SPI_UNKNOWN_FORMAT;
  if (!spi_size_ok(j->gif->SWidth, j->gif->SHeight)) return SPI_NO_MEMORY;
  return SPI_SUCCESS;
}

static void close_job(job* j) {
  if (j->gif) DGifCloseFile(j->gif, NULL);
  spi_source_close(&j->source);
  free(j->line);
  spi_dib_free(&j->dib);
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
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
      *transparent = block[4];
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return SPI_BROKEN_DATA;
  }
}

static int decode(job* j) {
  const int32_t width = j->gif->SWidth, height = j->gif->SHeight;
  int transparent;
  int r = find_first_frame(j->gif, &transparent);
  if (r != SPI_SUCCESS) return r;
  const GifImageDesc* frame = &j->gif->Image;
  const ColorMapObject* map = frame->ColorMap ? frame->ColorMap : j->gif->SColorMap;
  if (!map || frame->Width <= 0 || frame->Height <= 0) return SPI_BROKEN_DATA;

  if ((r = spi_dib_make(&j->dib, width, height, 1)) != SPI_SUCCESS) return r;
  for (int32_t y = 0; y < height; ++y) memset(spi_dib_row(&j->dib, y), 0xFF, (size_t)width * 3);
  if (!(j->line = malloc((size_t)frame->Width))) return SPI_NO_MEMORY;

  static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  const int passes = frame->Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int row = frame->Interlace ? start[pass] : 0; row < frame->Height;
         row += frame->Interlace ? step[pass] : 1) {
      if (DGifGetLine(j->gif, j->line, frame->Width) == GIF_ERROR) return SPI_BROKEN_DATA;
      const int32_t y = frame->Top + row;
      if (y >= height) continue;
      uint8_t* out = spi_dib_row(&j->dib, y);
      for (int x = 0; x < frame->Width && frame->Left + x < width; ++x) {
        const int index = j->line[x];
        if (index == transparent) continue;
        uint8_t* p = out + 3 * (frame->Left + x);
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

SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  uint8_t head[6];
  return spi_probe(dw, head, sizeof head) == sizeof head &&
         (memcmp(head, "GIF87a", 6) == 0 || memcmp(head, "GIF89a", 6) == 0);
}

SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  if (!info) return SPI_INTERNAL_ERROR;
  job j;
  const int r = open_job(&j, buf, len, flag);
  if (r == SPI_SUCCESS)
    spi_fill_info(info, j.gif->SWidth, j.gif->SHeight, (int16_t)(j.gif->SColorMap ? j.gif->SColorMap->BitsPerPixel : 8));
  close_job(&j);
  return r;
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)progress, (void)data;
  if (!bitmapInfo || !bitmap) return SPI_INTERNAL_ERROR;
  job j;
  int r = open_job(&j, buf, len, flag);
  if (r == SPI_SUCCESS) r = decode(&j);
  if (r == SPI_SUCCESS) spi_dib_hand_over(&j.dib, bitmapInfo, bitmap);
  close_job(&j);
  return r;
}
