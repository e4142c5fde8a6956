/*
 * Converts a dwDevMode to and from its 124-byte record: the device name as 32 bytes of code page
 * 932, the fields() integers in little-endian order, the form name in the same 32-byte form, then
 * the tailFields() integers. Both directions walk the same two member lists through a lambda: put
 * appends each value's bytes, and get reads each value at a running offset. The byte layout
 * therefore follows the order of the members in fields() and tailFields(), and writing and reading
 * can only agree while both use those lists. SetDevMode only assigns the members it is given.
 */
#include "print/wrappers/dwDevMode.h"

#include "platform/Cp932.h"

#include <QtEndian>

namespace {

// Cuts the text to 32 characters and pads it with blanks, so "HP" becomes "HP" followed by 30
// spaces.
QString fixed32(const QString &text) { return text.left(32).leftJustified(32, QLatin1Char(' ')); }

// A name field: 32 bytes of code page 932, cut at a character boundary and padded with blanks.
QByteArray nameBytes(const QString &text)
{
    QByteArray out;
    // Each character is encoded on its own so the byte count is known before it is added.
    for (QChar ch : fixed32(text)) {
        const QByteArray one = platform::cp932::encode(QString(ch));
        // A character that would pass 32 bytes ends the name, so a two-byte character is never
        // split: with 31 bytes filled and a two-byte character next, the loop stops and one blank
        // pads the field.
        if (out.size() + one.size() > 32)
            break;
        out += one;
    }
    return out.leftJustified(32, ' ');
}

}  // namespace

QString dwDevMode::deviceName32() const { return fixed32(dmDeviceName); }
QString dwDevMode::formName32() const { return fixed32(dmFormName); }

QByteArray dwDevMode::CopyToDEVMODE() const
{
    QByteArray out = nameBytes(dmDeviceName);
    // The width comes from the member's type, so an int16_t writes 2 bytes and an int32_t writes
    // 4.
    auto put = [&out](auto value) {
        char buffer[sizeof(value)];
        qToLittleEndian(value, buffer);
        out.append(buffer, sizeof(value));
    };
    // fields() and tailFields() are not const; put only reads the values it is passed.
    const_cast<dwDevMode *>(this)->fields(put);
    out += nameBytes(dmFormName);
    const_cast<dwDevMode *>(this)->tailFields(put);
    return out;
}

void dwDevMode::CopyFromDEVMODE(const QByteArray &record)
{
    // The 124 bytes are 32 for the name, 38 for fields(), 32 for the form name and 22 for
    // tailFields(). A shorter record leaves every member as it was, and bytes past 124 are never
    // read.
    if (record.size() < 124)
        return;
    int offset = 0;
    auto name = [&]() {
        const QString text = platform::cp932::decode(record.mid(offset, 32));
        offset += 32;
        return text;
    };
    auto get = [&](auto &value) {
        // Each value is read with its member's own type and moves the offset by that size, so the
        // reads mirror the writes in CopyToDEVMODE.
        value = qFromLittleEndian<std::remove_reference_t<decltype(value)>>(record.constData() + offset);
        offset += int(sizeof(value));
    };
    dmDeviceName = name();
    fields(get);
    dmFormName = name();
    tailFields(get);
}

void dwDevMode::SetDevMode(const QString &deviceName, int16_t specVersion, int16_t driverVersion, int16_t size,
                           int16_t driverExtra, int32_t fieldsMask, int16_t orientation, int16_t paperSize,
                           int16_t paperLength, int16_t paperWidth, int16_t scale, int16_t copies,
                           int16_t defaultSource, int16_t printQuality, int16_t color, int16_t duplex,
                           int16_t yResolution, int16_t ttOption)
{
    dmDeviceName = deviceName;
    dmSpecVersion = specVersion;
    dmDriverVersion = driverVersion;
    dmSize = size;
    dmDriverExtra = driverExtra;
    dmFields = fieldsMask;
    dmOrientation = orientation;
    dmPaperSize = paperSize;
    dmPaperLength = paperLength;
    dmPaperWidth = paperWidth;
    dmScale = scale;
    dmCopies = copies;
    dmDefaultSource = defaultSource;
    dmPrintQuality = printQuality;
    dmColor = color;
    dmDuplex = duplex;
    dmYResolution = yResolution;
    dmTTOption = ttOption;
}
