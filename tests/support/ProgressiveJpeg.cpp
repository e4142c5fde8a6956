/*
 * Writes a grey image as a progressive JPEG in memory with libjpeg, following a scan script the
 * caller gives. progressiveGreyJpeg converts the image to one byte per pixel, turns each JpegScan
 * into a one-component libjpeg scan and hands them to writeGrey. Any libjpeg error jumps back into
 * writeGrey, which then returns false, and the caller gives back empty bytes.
 */
#include "support/ProgressiveJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

namespace {

// libjpeg's errors end the writing here, not the program.
struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// The cast holds because manager is the first member of Errors, and info->err points at it.
[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<Errors *>(info->err)->back, 1); }

// Writes the grey rows into *buffer (malloc'd, *size bytes); false when libjpeg refuses. Nothing
// here needs its destructor run when an error jumps back.
bool writeGrey(const QImage &grey, const jpeg_scan_info *scans, int scanCount, int quality, unsigned char **buffer,
               unsigned long *size)
{
    jpeg_compress_struct info{};
    Errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    // A jump from leave lands here with a nonzero value; destroying the compressor frees libjpeg's
    // own state.
    if (setjmp(errors.back)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(grey.width());
    info.image_height = JDIMENSION(grey.height());
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // Defaults come before quality and the scan script, because jpeg_set_defaults would reset
    // both.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.scan_info = scans;
    info.num_scans = scanCount;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row but only reads it; Grayscale8 matches input_components of
        // 1.
        JSAMPROW row = const_cast<JSAMPROW>(grey.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

QList<JpegScan> twentyScanScript()
{
    // The nine bands cover AC coefficients 1 to 63 without a gap.
    const int bands[9][2] = {{1, 2}, {3, 5}, {6, 9}, {10, 14}, {15, 20}, {21, 27}, {28, 35}, {36, 47}, {48, 63}};
    // First pass sends each band down to bit 1 (low 1), second refines bit 0 (high 1, low 0):
    // 1+9+1+9 = 20 scans.
    QList<JpegScan> script = {{0, 0, 0, 1}};
    for (const auto &band : bands)
        script.append({band[0], band[1], 0, 1});
    script.append({0, 0, 1, 0});
    for (const auto &band : bands)
        script.append({band[0], band[1], 1, 0});
    return script;
}

QByteArray progressiveGreyJpeg(const QImage &image, const QList<JpegScan> &script, int quality)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<jpeg_scan_info> scans(std::size_t(script.size()));
    for (std::size_t i = 0; i < scans.size(); ++i) {
        const JpegScan &s = script[qsizetype(i)];
        scans[i] = jpeg_scan_info{};
        scans[i].comps_in_scan = 1;
        scans[i].component_index[0] = 0;
        scans[i].Ss = s.first;
        scans[i].Se = s.last;
        scans[i].Ah = s.high;
        scans[i].Al = s.low;
    }
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool written = writeGrey(grey, scans.data(), int(scans.size()), quality, &buffer, &size);
    const QByteArray bytes = written ? QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size)) : QByteArray();
    // On failure buffer may still be null or partly filled; freeing covers both.
    std::free(buffer);
    return bytes;
}

}  // namespace testsupport
