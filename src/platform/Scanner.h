#pragma once

#include "platform/ServiceSlot.h"

#include <QImage>
#include <QList>
#include <QString>

// Scanning goes through one service, like the prompts: SANE's library where the build found it, and
// a scripted fake for tests. The designer asks for the devices (the source choice is a dialog of its
// own) and acquires one image from the chosen device.
namespace platform {

struct ScannerDevice {
    QString name;    // what acquire takes
    QString vendor;
    QString model;
    QString type;
    // "vendor model (name)", as the source list shows it.
    QString caption() const;
};

struct ScanResult {
    bool ok = false;
    QImage image;
    QString error;  // why nothing was scanned, for the log; the user sees the designer's own message
};

class Scanner {
public:
    virtual ~Scanner() = default;
    virtual QList<ScannerDevice> devices() = 0;
    // Scans one image from the device (the first one found when the name is empty).
    virtual ScanResult acquire(const QString &device) = 0;
};

// The installed service; without one, the SANE scanner (or, in a build without SANE, a scanner that
// finds no device).
Scanner &scanner();
void setScanner(Scanner *service);
// Whether this build scans through SANE.
bool saneAvailable();

// The device chosen in the source dialog ("" until one is chosen: then the first found is used).
QString selectedScannerDevice();
void setSelectedScannerDevice(const QString &name);

// The scanner of SANE's library; it finds no device when the build has no SANE.
class SaneScanner : public Scanner {
public:
    QList<ScannerDevice> devices() override;
    ScanResult acquire(const QString &device) override;
    // Images larger than this many bytes are refused before they are read.
    static constexpr qint64 kMaxImageBytes = 512LL * 1024 * 1024;
};

// Test double: the devices it lists and the results of the acquisitions in order; an acquisition
// with no result queued fails.
class ScriptedScanner : public Scanner {
public:
    QList<ScannerDevice> devices() override { return m_devices; }
    ScanResult acquire(const QString &device) override;

    void setDevices(const QList<ScannerDevice> &devices) { m_devices = devices; }
    void result(const QImage &image) { m_results.append({true, image, QString()}); }
    void failure(const QString &error = QStringLiteral("no device")) { m_results.append({false, QImage(), error}); }
    const QList<QString> &acquired() const { return m_acquired; }

private:
    QList<ScannerDevice> m_devices;
    QList<ScanResult> m_results;
    QList<QString> m_acquired;
};

using ScopedScanner = ScopedService<Scanner, &scanner, &setScanner>;

}  // namespace platform
