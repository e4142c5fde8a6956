#include "platform/Scanner.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(Scanner, ScriptedScannerGivesItsResultsInOrderThenFails)
{
    platform::ScriptedScanner fake;
    platform::ScopedScanner scope(&fake);
    fake.setDevices({{QStringLiteral("fake:0"), QStringLiteral("Acme"), QStringLiteral("Flat"), QStringLiteral("flatbed")}});
    QImage page(10, 20, QImage::Format_RGB32);
    page.fill(Qt::white);
    fake.result(page);
    fake.failure();
    EXPECT_EQ(platform::scanner().devices().value(0).caption(), QStringLiteral("Acme Flat (fake:0)"));
    EXPECT_TRUE(platform::scanner().acquire(QStringLiteral("fake:0")).ok);
    EXPECT_FALSE(platform::scanner().acquire(QStringLiteral("fake:0")).ok);
    EXPECT_FALSE(platform::scanner().acquire(QString()).ok) << "nothing left to give";
    EXPECT_EQ(fake.acquired().size(), 3);
}

// SANE's own test backend scans a generated page without hardware.
TEST(Scanner, SaneTestBackendScansEndToEnd)
{
    if (!platform::saneAvailable())
        GTEST_SKIP() << "this build has no SANE";
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QFile conf(folder + QStringLiteral("/dll.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("test\n");
    conf.close();
    // The backend's own settings: one gray device, a page of 80 × 100 mm at 50 dots per inch.
    QFile settings(folder + QStringLiteral("/test.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("number_of_devices 1\nmode Gray\ndepth 8\nresolution_min 1.0\nresolution_max 1200.0\n"
                   "resolution_quant 1.0\nresolution 50.0\ngeometry_min 0.0\ngeometry_max 200.0\n"
                   "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
    settings.close();
    const QByteArray previous = qgetenv("SANE_CONFIG_DIR");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(folder));
    platform::SaneScanner sane;
    const QList<platform::ScannerDevice> devices = sane.devices();
    bool hasTest = false;
    for (const auto &d : devices)
        hasTest = hasTest || d.name.startsWith(QStringLiteral("test"));
    if (!hasTest) {
        qputenv("SANE_CONFIG_DIR", previous);
        GTEST_SKIP() << "SANE's test backend is not installed";
    }
    const platform::ScanResult result = sane.acquire(QStringLiteral("test:0"));
    if (previous.isEmpty())
        qunsetenv("SANE_CONFIG_DIR");
    else
        qputenv("SANE_CONFIG_DIR", previous);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_GT(result.image.width(), 10);
    EXPECT_GT(result.image.height(), 10);
}
