#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// A DEVMODE record: printer settings in Windows' 124-byte single-byte form.
class dwDevMode {
public:
    // Bits of dmFields: which members hold a value.
    static constexpr int32_t DM_ORIENTATION = 0x1;
    static constexpr int32_t DM_PAPERSIZE = 0x2;
    static constexpr int32_t DM_PAPERLENGTH = 0x4;
    static constexpr int32_t DM_PAPERWIDTH = 0x8;
    static constexpr int32_t DM_PRINTQUALITY = 0x400;

    QString dmDeviceName;
    int16_t dmSpecVersion = 0;
    int16_t dmDriverVersion = 0;
    int16_t dmSize = 124;
    int16_t dmDriverExtra = 0;
    int32_t dmFields = 0;
    int16_t dmOrientation = 0;
    int16_t dmPaperSize = 0;
    int16_t dmPaperLength = 0;
    int16_t dmPaperWidth = 0;
    int16_t dmScale = 0;
    int16_t dmCopies = 0;
    int16_t dmDefaultSource = 0;
    int16_t dmPrintQuality = 0;
    int16_t dmColor = 0;
    int16_t dmDuplex = 0;
    int16_t dmYResolution = 0;
    int16_t dmTTOption = 0;
    int16_t dmCollate = 0;
    QString dmFormName;
    int16_t dmUnusedPadding = 0;
    int32_t dmBitsPerPel = 0;
    int32_t dmPelsWidth = 0;
    int32_t dmPelsHeight = 0;
    int32_t dmDisplayFlags = 0;
    int32_t dmDisplayFrequency = 0;

    // The two names are fixed at 32 characters: a longer text is cut, a shorter one padded with
    // blanks.
    QString deviceName32() const;
    QString formName32() const;
    // Bits per pixel read as a 16-bit value: above 32767 reads as 0.
    int16_t bitsPerPel16() const { return dmBitsPerPel > 32767 ? 0 : int16_t(dmBitsPerPel); }

    // Whether a member's value is to be used: its bit is set in dmFields, or no bit is set at all (a
    // record filled without its fields word, whose members all count).
    bool holds(int32_t field) const { return dmFields == 0 || (dmFields & field) != 0; }

    QByteArray CopyToDEVMODE() const;
    // Ignored when the record is shorter than 124 bytes.
    void CopyFromDEVMODE(const QByteArray &record);
    void SetDevMode(const QString &deviceName, int16_t specVersion, int16_t driverVersion, int16_t size,
                    int16_t driverExtra, int32_t fields, int16_t orientation, int16_t paperSize,
                    int16_t paperLength, int16_t paperWidth, int16_t scale, int16_t copies,
                    int16_t defaultSource, int16_t printQuality, int16_t color, int16_t duplex,
                    int16_t yResolution, int16_t ttOption);

    template <class F>
    void fields(F &&f)
    {
        f(dmSpecVersion); f(dmDriverVersion); f(dmSize); f(dmDriverExtra); f(dmFields);
        f(dmOrientation); f(dmPaperSize); f(dmPaperLength); f(dmPaperWidth); f(dmScale); f(dmCopies);
        f(dmDefaultSource); f(dmPrintQuality); f(dmColor); f(dmDuplex); f(dmYResolution);
        f(dmTTOption); f(dmCollate);
    }
    template <class F>
    void tailFields(F &&f)
    {
        f(dmUnusedPadding); f(dmBitsPerPel); f(dmPelsWidth); f(dmPelsHeight); f(dmDisplayFlags);
        f(dmDisplayFrequency);
    }
};
