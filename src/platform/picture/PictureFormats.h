#pragma once

#include <QByteArray>
#include <QtGlobal>

class QImage;

// The raster formats pictures are read in, told apart by this program from their signatures, and
// what a picture of each costs to decode, worked out from its headers before any pixel is made.
// Bitmaps, icons, JPEG and GIF are the files a user chooses; PNG is how pictures are stored. No other
// format is read, whatever a reader installed with Qt would make of the bytes: an SVG drawing, say,
// is no picture, and is never drawn (nor are the files it names opened).
namespace platform::pictures {

// Raster pictures may not make a reader take more memory than this for their image.
constexpr int kAllocationLimitMb = 256;
// A bitmap may end this many bytes before the pixels its header claims (the rest reads as zeros);
// one that ends earlier claims more than its bytes can fill and is refused.
constexpr qint64 kBitmapShortfallBytes = 64 * 1024;

// "bmp", "ico", "jpeg", "gif" or "png" by the bytes' signature; empty for any other bytes.
QByteArray rasterFormat(const QByteArray &bytes);

// What decoding a raster picture may cost, its image and the reader's own buffers together: this
// many bytes for each byte of the file, and never less than kCostAnyPicture (an icon, a small
// drawing). A real page scan costs far less for its bytes; a header that claims more than its bytes
// can describe costs more, and is refused before its pixels are made. A GIF is read into 32 bits a
// pixel whatever its colours (a page scanned in one bit a pixel costs 32 times its pixels) and
// slowly: one of up to kGifFreeBytes costs kCostAnyPicture at most, a larger one kCostPerGifByte for
// each byte past those. A PNG may always cost kCostPngPicture: a metafile is kept as the PNG of its
// drawing (up to kMaxMetafileSide a side, in 32 bits a pixel), which deflate packs far below
// kCostPerFileByte when it is a line drawing on white.
constexpr qint64 kCostPerFileByte = 512;
constexpr qint64 kCostAnyPicture = 16 * 1024 * 1024;
constexpr qint64 kCostPngPicture = 32 * 1024 * 1024;
constexpr qint64 kCostPerGifByte = 2048;
constexpr qint64 kGifFreeBytes = 64 * 1024;
qint64 costBudget(qint64 fileBytes, const QByteArray &format);

// How many times a JPEG's scans may go through its blocks (the blocks of every component once make
// one time) where their coded bytes do not pay for it: a progressive photograph's scans go through
// them about six times. A scan's coded bytes pay for kJpegBlocksPerCodedByte blocks each, so that a
// scan with data in proportion to its blocks costs nothing against the passes (a progression of
// twenty finer scans, each with its data), and a scan of none costs them all.
constexpr qint64 kJpegPasses = 16;
constexpr qint64 kJpegBlocksPerCodedByte = 32;
// What every deflate block of a PNG's image data counts towards its allowance at least, whatever it
// inflates to: a block of nothing costs the reader its header all the same.
constexpr qint64 kDeflateBlockBytes = 16;

// What a raster picture's headers say the reader will make of it.
struct RasterClaim {
    QByteArray format;      // as rasterFormat; empty: no picture this program reads
    qint64 width = 0;       // the canvas the reader makes (a GIF's logical screen, not its frame)
    qint64 height = 0;
    // Sizes reckoned from the headers are held at a value past every budget and limit, never
    // overflowing whatever the headers claim.
    qint64 imageBytes = 0;  // the image the reader makes
    qint64 cost = 0;        // the image and the reader's own buffers
    qint64 budget = 0;      // what it may cost (costBudget)
    qint64 shortfall = 0;   // a bitmap's zero bytes to read at its end (bitmapShortfall)
    // The bytes cannot give the picture the headers describe: a GIF whose first frame its data does
    // not fill, a JPEG without its end, a bitmap or icon whose pixels are not in the file; or a header
    // its format does not have (a depth or colour type it does not allow, a JPEG's samples of other
    // than the 8 bits its reader decodes).
    bool damaged = false;
    // The decoder's work beyond making the canvas, and what the picture justifies; refused beyond. A
    // JPEG: the blocks its scans go through that their coded bytes do not pay for. A PNG (and an
    // icon's): the bytes its image data inflate to, counted as far as one past the allowance, where
    // every deflate block counts at least kDeflateBlockBytes (a stream of empty blocks is work its
    // rows do not justify).
    qint64 work = 0;
    qint64 workAllowance = 0;
};
// autoTransform: the reader turns the picture as its own data say (a JPEG's orientation), which
// costs a second image.
RasterClaim rasterClaim(const QByteArray &bytes, int allocationLimitMb = kAllocationLimitMb, bool autoTransform = true);

// The bytes a raster picture's reader is given: a PNG (and the PNG of an icon) with only the chunks
// its pixels are drawn from (header, palette, transparency, resolution, image data, end), so that
// nothing but its image data inflates and no text is kept; a JPEG without its comments and without
// the application segments that draw nothing (all but JFIF's, Adobe's and a first APP1 that is
// Exif's, before its first scan); any other picture's own bytes. Empty when the PNG's chunks do not
// hold together (one reaches past the bytes, the end is missing, a critical chunk is unknown to the
// reader).
QByteArray drawableBytes(const QByteArray &bytes);

// The colour a PNG of colour samples (colour type 2) names transparent, in its own 16-bit samples.
struct PngColourKey {
    bool present = false;
    quint16 red = 0, green = 0, blue = 0;
};
// What the reader is given of a picture's drawable bytes. Qt's PNG reader makes an image with alpha of
// a PNG of colour samples that it is told names a transparent colour, and leaves making the pixels of
// that colour transparent to libpng, which does not for 16-bit samples, nor for a colour it drops
// because a palette follows it: the three samples of each pixel then go into the image as if it had
// no alpha, the last quarter of every row left as the memory held it (a different picture at every
// reading). Such a PNG (alone or an icon's) is given without its transparency: *key holds the colour
// that libpng takes (the first tRNS of the six bytes the format gives it, unless a palette follows it;
// the others ignored), for the caller to make the pixels of that colour transparent. Any other
// picture's bytes are given as they are.
QByteArray withoutColourKey(const QByteArray &drawable, PngColourKey *key);
// The pixels of the colour key made transparent, every other pixel opaque, in the image the reader
// made of what withoutColourKey gave it (16-bit colour with an unused alpha); false for an image of
// any other kind.
bool applyColourKey(QImage &image, const PngColourKey &key);

// An image of colour indexes with a colour for every index its depth holds: Qt's readers make the
// table as long as the file's palette, whatever indexes its pixels name (a bitmap of one colour whose
// pixels go up to 255), and painting looks each pixel up in the table without a bound. The entries
// the file lacks are opaque black. An image of any other kind is left as it is.
void completeColourTable(QImage &image);

// The zero bytes an uncompressed bitmap whose pixels end a little before its header says needs at
// its end, so that the missing pixels read as zeros (Qt's reader leaves them as its memory held
// them); 0 for any other bytes; -1 when the header claims more than its bytes can fill (run-length
// encoded pixels that reach far short of the picture included).
qint64 bitmapShortfall(const QByteArray &bytes, int allocationLimitMb = kAllocationLimitMb);

// Asks that the pixels of an image not yet written be held in large pages: a metafile's drawing is up
// to 4000 pixels a side, 64 MB, and each small page the drawing process and the program first touch
// costs a fault of its own (tens of thousands of them, more than the drawing itself where a fault is
// dear, as in a virtual machine).
void inLargePages(QImage &image);

}  // namespace platform::pictures
