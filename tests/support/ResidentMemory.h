#pragma once

#include <QFile>
#include <QList>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace testsupport {

// AddressSanitizer pads every block and holds freed ones in quarantine, so work under it reaches a
// higher peak than its live memory; bounds on a peak allow for that.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kPeakAllowance = 2.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr double kPeakAllowance = 2.0;
#else
inline constexpr double kPeakAllowance = 1.0;
#endif
#else
inline constexpr double kPeakAllowance = 1.0;
#endif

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

// Starts the peak over again from the memory held now (the kernel keeps the highest mark the
// process reached, which a forked child inherits from its parent). Free memory the heap still holds
// is given back first, so that what is allocated after shows.
inline void resetResidentPeak()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The most memory the process has held in RAM since it began or since resetResidentPeak, in
// megabytes (0 where it cannot be read).
inline double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Runs work in a forked child, so that what it costs (time, peak memory) is its own, and hands
// back its answer, a plain struct that comes through a pipe; a value-initialised one when the
// child gave none.
template <class Work>
auto inChild(Work &&work)
{
    using Answer = std::invoke_result_t<Work &>;
    static_assert(std::is_trivially_copyable_v<Answer>);
    int fds[2];
    if (pipe(fds) != 0)
        return Answer{};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return Answer{};
    }
    if (pid == 0) {
        close(fds[0]);
        const Answer answer = work();
        (void)!write(fds[1], &answer, sizeof answer);
        _exit(0);
    }
    close(fds[1]);
    Answer answer{};
    if (read(fds[0], &answer, sizeof answer) != sizeof answer)
        answer = Answer{};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return answer;
}

}  // namespace testsupport
