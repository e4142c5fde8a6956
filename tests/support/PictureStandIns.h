#pragma once

#include "platform/picture/PictureLoader.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// Stand-ins for the metafile drawing program: shell scripts in a folder of the test's own, to play a
// drawing that fails, never ends or ends when the test says. The session forgets its
// pictures before and after, so that no other test sees what they gave.
class StandInConverters {
public:
    StandInConverters() : m_folder(TestEnvironment::freshFolder()) { platform::pictures::forgetPictures(); }
    ~StandInConverters()
    {
        platform::pictures::setDrawProgram(QString());
        platform::pictures::forgetPictures();
    }
    QString file(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    // A file of the bytes in the folder; its path.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return f.fileName();
    }
    QString script(const QString &name, const QString &body) const
    {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return f.fileName();
    }
    void use(const QString &draw) { platform::pictures::setDrawProgram(draw); }
    // A converter that fails at once; runs() counts the times it was started.
    void useFailingConverter()
    {
        use(script(QStringLiteral("convert"), QStringLiteral("echo run >> '%1'\nexit 3").arg(file(QStringLiteral("runs")))));
    }
    int runs() const { return lines(QStringLiteral("runs")); }
    // A converter that never ends until it is stopped; runs() counts the times it was started.
    void useEndlessConverter()
    {
        use(script(QStringLiteral("convert"), QStringLiteral("echo run >> '%1'\nexec sleep 600").arg(file(QStringLiteral("runs")))));
    }
    // A converter that never ends, as above, and once started says so through a pipe, waiting until
    // the test hears it (awaitStart). A test that hears each start before it lets the program wait
    // on the conversion (or turn its event loop) counts every run however slowly the machine starts
    // the converter: no time limit can end a run before it is counted, and a run that never ends
    // still runs out of any limit.
    void useEndlessConverterThatSaysItStarted()
    {
        const QString started = fifo(QStringLiteral("started"));
        use(script(QStringLiteral("convert"), QStringLiteral("echo run >> '%1'\necho run > '%2'\nexec sleep 600")
                                                  .arg(file(QStringLiteral("runs")), started)));
    }
    // Waits until the converter started last says it started. A converter that never starts (a fault
    // of the program) fails the test after a limit no start on a busy machine comes near, instead of
    // holding the test for ever: opening the pipe does not wait for its writer, the poll does.
    void awaitStart() const
    {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("started"))).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        pollfd heard{fd, POLLIN, 0};
        int ready = 0;
        do
            ready = ::poll(&heard, 1, kStartLimitMs);
        while (ready < 0 && errno == EINTR);
        char said[16];
        if (ready > 0)
            while (::read(fd, said, sizeof said) > 0) {
            }
        ::close(fd);
        EXPECT_GT(ready, 0) << "the converter did not start within " << kStartLimitMs / 1000 << " s";
    }
    static constexpr int kStartLimitMs = 120'000;
    // The drawing program, held until the test writes into the pipe returned: then it draws.
    QString useHeldDrawing()
    {
        const QString feed = fifo(QStringLiteral("feed"));
        const QString draw = platform::pictures::drawProgram();
        use(script(QStringLiteral("convert"), QStringLiteral("cat '%1' > /dev/null\nexec '%2' \"$@\"").arg(feed, draw)));
        return feed;
    }
    QString fifo(const QString &name) const
    {
        EXPECT_EQ(mkfifo(QFile::encodeName(file(name)).constData(), 0600), 0);
        return file(name);
    }
    int lines(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

private:
    QString m_folder;
};

}  // namespace testsupport
