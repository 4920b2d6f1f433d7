/*
 * Builds bitmap info blocks and pixel rows byte by byte and runs them through the DIB functions.
 * CheckDib compares a block with the number of pixel bytes and the expected picture size, and
 * yields either a fault or a layout. That layout then drives ConvertDib, which writes rows top
 * first, and MakeTopDown, which reorders stored rows in place. Tests therefore assert that there
 * is no fault before they use a layout. BitmapFileExtent is tested separately, on the first bytes
 * of a bitmap file.
 */
#include "dib.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace pigmora;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first whatever the host's byte order. The vector must already reach at + 4,
// since nothing here grows it.
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A bitmap header, 1 × 1 at 24 bits unless told otherwise.
struct Header {
  // A positive height means the rows are stored bottom first, a negative one top first.
  std::int32_t width = 1, height = 1;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t used = 0;
  // Serves twice: it is written into the block's first field, and a value above 40 also moves the
  // colour table back.
  std::uint32_t size = 40;
  std::vector<std::uint32_t> masks;    // written after the 40 header bytes
  std::vector<std::uint32_t> colours;  // 0xRRGGBB, written after the header

  // The setters return the object itself so that a case can be built in one expression. Called on
  // a temporary, the reference is good only until that expression ends, so the result has to be
  // copied or used at once.
  Header& Size(std::int32_t w, std::int32_t h) { width = w, height = h; return *this; }
  Header& Bits(std::uint16_t b, std::uint32_t c = 0) { bits = b, compression = c; return *this; }
  Header& Used(std::uint32_t n) { used = n; return *this; }
  Header& HeaderSize(std::uint32_t n) { size = n; return *this; }
  Header& Masks(std::vector<std::uint32_t> m) { masks = std::move(m); return *this; }
  Header& Colours(std::vector<std::uint32_t> c) { colours = std::move(c); return *this; }
};

Bytes InfoBlock(const Header& h) {
  // Never smaller than the 40 bytes of fixed fields written below, even if a case claims a smaller
  // header. A 124-byte header with two colours takes 124 + 8 = 132 bytes.
  Bytes b(std::max<std::size_t>(h.size, 40) + 4 * (h.masks.size() + h.colours.size()));
  Put32(b, 0, h.size);
  Put32(b, 4, static_cast<std::uint32_t>(h.width));
  Put32(b, 8, static_cast<std::uint32_t>(h.height));
  b[12] = 1;
  b[14] = static_cast<std::uint8_t>(h.bits);
  Put32(b, 16, h.compression);
  Put32(b, 32, h.used);
  std::size_t at = 40;
  for (std::uint32_t m : h.masks) Put32(b, at, m), at += 4;
  // With a 40-byte header the colours follow the masks: three masks move them to 52. A longer
  // header already spans the mask positions, so there the colours start at its end, such as 124.
  at = std::max<std::size_t>(at, h.size);
  for (std::uint32_t c : h.colours) {
    b[at] = static_cast<std::uint8_t>(c), b[at + 1] = static_cast<std::uint8_t>(c >> 8);
    b[at + 2] = static_cast<std::uint8_t>(c >> 16), b[at + 3] = 0x77;  // reserved byte is ignored
    at += 4;
  }
  return b;
}

// Top row first, 0xRRGGBB, from the 32-bit output.
std::vector<std::uint32_t> Convert(const DibLayout& l, const Bytes& pixels) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height));
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. The output stride is in bytes, four for each pixel.
  EXPECT_TRUE(ConvertDib(l, pixels.data(), reinterpret_cast<std::uint8_t*>(out.data()),
                         static_cast<std::size_t>(l.width) * 4, RowFormat::kXrgb32));
  for (std::uint32_t& p : out) {
    // The top byte is checked and then cleared, so expected values can be written as plain
    // 0xRRGGBB.
    EXPECT_EQ(p >> 24, 0xFFu) << "opaque";
    p &= 0xFFFFFF;
  }
  return out;
}

}  // namespace

TEST(Dib, PictureSizeLimits) {
  struct Case { std::int64_t w, h; bool ok; };
  // Two limits show here: a side of at most 16384, and an area of at most 67108864 pixels, which
  // 16384 x 4096 and 8192 x 8192 meet exactly. One more row, as in 16384 x 4097, is too much
  // although both sides are allowed.
  const Case cases[] = {
      {1, 1, true},         {16384, 4096, true},   {4096, 16384, true},  {8192, 8192, true},
      {0, 10, false},       {10, 0, false},        {-1, 10, false},      {16385, 1, false},
      {1, 16385, false},    {16384, 4097, false},  {8193, 8193, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureSizeAcceptable(c.w, c.h), c.ok) << c.w << "x" << c.h;
}

TEST(Dib, EachFormatConvertsToTheExpectedPixels) {
  struct Case {
    const char* name;
    Header header;
    // The size the caller expects, kept apart from the header because the header's height may be
    // negative.
    int width, height;
    Bytes pixels;  // rows as stored, each padded to 4 bytes
    std::vector<std::uint32_t> expected;
  };
  const std::uint32_t A = 0x112233, B = 0xAABBCC, C = 0x405060;
  // Within a byte the leftmost pixel sits in the highest bits, so 0x01, 0x20 at 4 bits reads as
  // indexes 0, 1, 2 and a padding nibble. 16-bit pixels are stored low byte first and their
  // channels are stretched to 8 bits: 0x10, 0x42 is 0x4210, three fives of 16, and 16 of 31
  // becomes 132, or 0x84. In 5-6-5, 0x0841 holds 1, 2, 1, which all come out as 8. Expected pixels
  // run top row first, so the bottom-up cases list their stored rows in reverse.
  const Case cases[] = {
      {"1 bit, bottom-up", Header().Size(3, 2).Bits(1).Colours({A, B}), 3, 2,
       {0b10100000, 0, 0, 0,   // bottom row 1 0 1
        0b01000000, 0, 0, 0},  // top row 0 1 0
       {A, B, A, B, A, B}},
      {"4 bits, top-down, short colour table",
       Header().Size(3, -2).Bits(4).Used(3).Colours({A, B, C}), 3, 2,
       {0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0},
       {A, B, C, C, B, A}},
      {"8 bits, an index beyond the table is black",
       Header().Size(2, 1).Bits(8).Used(2).Colours({A, B}), 2, 1,
       {1, 5, 0, 0},
       {B, 0x000000}},
      {"16 bits, 5-5-5", Header().Size(3, 1).Bits(16), 3, 1,
       {0x00, 0x7C, 0x10, 0x42, 0x1F, 0x00, 0, 0},
       {0xFF0000, 0x848484, 0x0000FF}},
      {"16 bits, 5-6-5 bit fields",
       Header().Size(3, 1).Bits(16, 3).Masks({0xF800, 0x07E0, 0x001F}), 3, 1,
       {0x00, 0xF8, 0xE0, 0x07, 0x41, 0x08, 0, 0},
       {0xFF0000, 0x00FF00, 0x080808}},
      {"24 bits, bottom-up, padded rows", Header().Size(1, 2).Bits(24), 1, 2,
       {0x01, 0x02, 0x03, 0xEE,  // bottom
        0x0C, 0x0B, 0x0A, 0xEE},
       {0x0A0B0C, 0x030201}},
      {"32 bits, fourth byte ignored", Header().Size(2, -1).Bits(32), 2, 1,
       {0x10, 0x20, 0x30, 0xFF, 0x01, 0x02, 0x03, 0x00},
       {0x302010, 0x030201}},
      {"32 bits, bit fields in red-green-blue byte order",
       Header().Size(1, 1).Bits(32, 3).Masks({0xFF, 0xFF00, 0xFF0000}), 1, 1,
       {0x10, 0x20, 0x30, 0x00},
       {0x102030}},
      {"8 bits behind a 124-byte header",
       Header().Size(1, 1).Bits(8).Used(2).HeaderSize(124).Colours({A, B}), 1, 1,
       {1, 0, 0, 0},
       {B}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes info = InfoBlock(c.header);
    const DibCheck check = CheckDib(info, c.pixels.size(), c.width, c.height);
    ASSERT_EQ(check.fault, DibFault::kNone);
    EXPECT_EQ(check.layout.stride % 4, 0u);
    EXPECT_EQ(Convert(check.layout, c.pixels), c.expected);
  }
}

// An index one past the colour table is outside it too. The table is made to
// have room behind its last colour, filled with white, so that reading there
// shows instead of reading whatever the heap holds.
TEST(Dib, AnIndexEqualToTheTableSizeIsBlack) {
  const std::uint32_t A = 0x112233, B = 0xAABBCC, C = 0x405060;
  struct Case {
    const char* name;
    Header header;
    Bytes pixels;
    std::vector<std::uint32_t> expected;
  };
  // In each case the last pixel's index equals the number of colours: 1, 3 and 2. The pixel before
  // it uses the last valid entry, so a limit set one too low fails as well.
  const Case cases[] = {
      {"1 bit, one colour", Header().Size(2, 1).Bits(1).Used(1).Colours({A}), {0b01000000, 0, 0, 0},
       {A, 0}},
      {"4 bits, three colours", Header().Size(2, 1).Bits(4).Used(3).Colours({A, B, C}),
       {0x23, 0, 0, 0}, {C, 0}},
      {"8 bits, two colours", Header().Size(2, 1).Bits(8).Used(2).Colours({A, B}), {1, 2, 0, 0},
       {B, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes info = InfoBlock(c.header);
    DibCheck check = CheckDib(info, c.pixels.size(), static_cast<int>(c.expected.size()), 1);
    ASSERT_EQ(check.fault, DibFault::kNone);
    std::vector<std::uint32_t>& table = check.layout.colours;
    const std::size_t size = table.size();
    // The table must have exactly the stated number of entries. Were it filled up to the full
    // range of the bit depth, the index tested would lie inside it.
    ASSERT_EQ(size, c.header.used);
    table.push_back(0xFFFFFF);
    table.pop_back();  // the white stays in the room behind the table
    ASSERT_GT(table.capacity(), size);
    // The layout goes in by reference. A copy of the vector need not keep the spare capacity, and
    // the white behind the table would be lost.
    EXPECT_EQ(Convert(check.layout, c.pixels), c.expected);
  }
}

TEST(Dib, TwentyFourBitRowsAreCopiedAsTheyAre) {
  const Bytes info = InfoBlock(Header().Size(2, 2).Bits(24));
  const Bytes pixels = {1, 2, 3, 4, 5, 6, 0, 0,  // bottom
                        7, 8, 9, 10, 11, 12, 0, 0};
  const DibCheck check = CheckDib(info, pixels.size(), 2, 2);
  ASSERT_EQ(check.fault, DibFault::kNone);
  ASSERT_EQ(NativeRowFormat(check.layout), RowFormat::kBgr24);
  // The output stride is 6, two pixels without padding, while the stored rows take 8 bytes. The
  // two padding bytes of each row must therefore be skipped.
  Bytes out(2 * 6, 0xEE);
  ASSERT_TRUE(ConvertDib(check.layout, pixels.data(), out.data(), 6, RowFormat::kBgr24));
  EXPECT_EQ(out, (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));

  // Turned top-down where they lie, the rows read the same.
  for (int height : {2, 3}) {
    // One 24-bit pixel takes 3 bytes, padded to 4. Heights 2 and 3 cover an even count and an odd
    // one, where the middle row stays in place.
    Bytes rows(4 * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>(i);
    const Bytes info1 = InfoBlock(Header().Size(1, height));
    DibCheck c = CheckDib(info1, rows.size(), 1, height);
    ASSERT_EQ(c.fault, DibFault::kNone);
    Bytes before(3 * static_cast<std::size_t>(height)), after(before.size());
    // Has to run before MakeTopDown, which overwrites the rows and changes the layout along with
    // them. Old rows with the new layout, or the reverse, would read upside down.
    ASSERT_TRUE(ConvertDib(c.layout, rows.data(), before.data(), 3, RowFormat::kBgr24));
    MakeTopDown(c.layout, rows.data());
    EXPECT_TRUE(c.layout.topDown);
    ASSERT_TRUE(ConvertDib(c.layout, rows.data(), after.data(), 3, RowFormat::kBgr24));
    EXPECT_EQ(after, before) << height;
    // Each byte was set to its own offset, so the first byte now tells which row moved to the
    // front: for height 3 it is 4 * 2 = 8, the start of the old last row.
    EXPECT_EQ(rows[0], 4 * (height - 1)) << height;
  }

  const Bytes info8 = InfoBlock(Header().Size(1, 1).Bits(8).Used(1).Colours({0}));
  const DibCheck eight = CheckDib(info8, 4, 1, 1);
  ASSERT_EQ(eight.fault, DibFault::kNone);
  EXPECT_EQ(NativeRowFormat(eight.layout), RowFormat::kXrgb32);
  Bytes untouched(4, 0xEE);
  // Colour-table pixels are not converted to 24-bit rows; the call must fail without writing,
  // which the 0xEE filling shows.
  EXPECT_FALSE(ConvertDib(eight.layout, pixels.data(), untouched.data(), 4, RowFormat::kBgr24));
  EXPECT_EQ(untouched, Bytes(4, 0xEE));
}

TEST(Dib, InconsistentBitmapsAreRefusedWithTheirFault) {
  struct Case {
    const char* name;
    Bytes info;
    // CheckDib gets only the count and no pixel data, so a case can claim SIZE_MAX bytes without
    // allocating them.
    std::size_t pixelBytes;
    int width, height;
    DibFault fault;
  };
  auto info = [](const Header& h) { return InfoBlock(h); };
  Bytes shortened = info(Header().Size(4, 4).Bits(8));  // 256 colours wanted
  // No used count is set, so 8 bits call for 256 colours, or 1024 bytes. The resize lengthens the
  // bare 40-byte block to room for 255, one entry short.
  shortened.resize(40 + 4 * 255);
  // The blocks are kept consistent apart from the fault under test. The oversized pictures match
  // their headers, so only the limit can refuse them, and the masks of the gap case are disjoint,
  // so only the gap in 0x0F0F can. INT32_MIN is there because its magnitude does not fit in 32
  // signed bits. The short pixel blocks follow from padding: two rows of one 24-bit pixel need 8
  // bytes, not 6.
  const Case cases[] = {
      {"block shorter than a header", Bytes(39), 100, 1, 1, DibFault::kShortInfoBlock},
      {"header claims more than its block", [&] { Bytes b = info({}); Put32(b, 0, 124); return b; }(),
       4, 1, 1, DibFault::kShortInfoBlock},
      {"header size below 40", [&] { Bytes b = info({}); Put32(b, 0, 12); return b; }(), 4, 1, 1,
       DibFault::kShortInfoBlock},
      {"picture without width", info(Header().Size(0, 1)), 4, 0, 1, DibFault::kSizeOutOfLimits},
      {"picture wider than the limit", info(Header().Size(16385, 1)), 1 << 20, 16385, 1,
       DibFault::kSizeOutOfLimits},
      {"picture of too many pixels", info(Header().Size(8193, 8193)), SIZE_MAX, 8193, 8193,
       DibFault::kSizeOutOfLimits},
      {"header wider than the picture", info(Header().Size(2, 1)), 8, 1, 1, DibFault::kSizeMismatch},
      {"header taller than the picture", info(Header().Size(1, 3)), 12, 1, 1, DibFault::kSizeMismatch},
      {"most negative height", info(Header().Size(1, INT32_MIN)), 12, 1, 1, DibFault::kSizeMismatch},
      {"8 bits run-length coded", info(Header().Bits(8, 1).Colours({0})), 4, 1, 1,
       DibFault::kUnsupportedFormat},
      {"24 bits with bit fields", info(Header().Bits(24, 3).Masks({0xFF0000, 0xFF00, 0xFF})), 4, 1, 1,
       DibFault::kUnsupportedFormat},
      {"no bit count", info(Header().Bits(0)), 4, 1, 1, DibFault::kUnsupportedFormat},
      {"2 bits", info(Header().Bits(2).Colours({0, 0, 0, 0})), 4, 1, 1, DibFault::kUnsupportedFormat},
      {"bit fields without masks", info(Header().Bits(16, 3)), 4, 1, 1, DibFault::kBadMasks},
      {"overlapping masks", info(Header().Bits(16, 3).Masks({0xF800, 0x0FE0, 0x001F})), 4,
       1, 1, DibFault::kBadMasks},
      {"mask with a gap", info(Header().Bits(16, 3).Masks({0xF000, 0x0F0F, 0x00F0})), 4,
       1, 1, DibFault::kBadMasks},
      {"empty mask", info(Header().Bits(32, 3).Masks({0xFF0000, 0, 0xFF})), 4, 1, 1,
       DibFault::kBadMasks},
      {"16-bit mask past 16 bits", info(Header().Bits(16, 3).Masks({0x1F0000, 0x03E0, 0x1F})),
       4, 1, 1, DibFault::kBadMasks},
      {"more colours than 4 bits index", info(Header().Bits(4).Used(17)), 4, 1, 1,
       DibFault::kBadColourCount},
      {"colour table past its block", shortened, 16, 4, 4, DibFault::kShortColourTable},
      {"rows without their padding", info(Header().Size(1, 2)), 6, 1, 2,
       DibFault::kShortPixelBlock},
      {"pixel block one byte short", info(Header().Size(3, -2).Bits(1).Colours({0, 0})), 7,
       3, 2, DibFault::kShortPixelBlock},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckDib(c.info, c.pixelBytes, c.width, c.height).fault, c.fault) << c.name;
}

TEST(Dib, BitmapFileExtentComesFromEitherHeader) {
  auto file = [](std::uint32_t headerSize, std::int32_t w, std::int32_t h) {
    // 26 bytes are the 14-byte file header and the info header up to the end of its height field.
    Bytes b(26, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 14, headerSize);
    if (headerSize == 12) {
      // The 12-byte header stores its sizes in 16 bits, against 32 in the later ones. The 65535
      // case shows that they are read as unsigned.
      b[18] = static_cast<std::uint8_t>(w), b[19] = static_cast<std::uint8_t>(w >> 8);
      b[20] = static_cast<std::uint8_t>(h), b[21] = static_cast<std::uint8_t>(h >> 8);
    } else {
      Put32(b, 18, static_cast<std::uint32_t>(w));
      Put32(b, 22, static_cast<std::uint32_t>(h));
    }
    return b;
  };
  struct Case { const char* name; Bytes start; std::optional<PictureExtent> extent; };
  Bytes notBitmap = file(40, 3, 4);
  notBitmap[1] = 'A';
  Bytes cut = file(40, 3, 4);
  // The cut falls in the middle of the four width bytes.
  cut.resize(20);
  // Extents are reported without applying the picture limits: a width of 20000 or 0 comes back as
  // it stands. A top-down height of -5 is reported as 5.
  const Case cases[] = {
      {"40-byte header", file(40, 300, 200), PictureExtent{300, 200}},
      {"124-byte header, top-down", file(124, 20000, -5), PictureExtent{20000, 5}},
      {"no width", file(40, 0, 10), PictureExtent{0, 10}},
      {"old 12-byte header", file(12, 65535, 2), PictureExtent{65535, 2}},
      {"not a bitmap file", notBitmap, std::nullopt},
      {"cut short", cut, std::nullopt},
      {"unknown header", file(20, 3, 4), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BitmapFileExtent(c.start), c.extent) << c.name;
}
