#pragma once

#include <QFile>
#include <QList>
#include <unistd.h>

namespace testsupport {

// The memory the process holds in RAM, in megabytes, for the benchmarks' figures (0 where it cannot
// be read).
inline double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace testsupport
