#include "qt/held_standard_error.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

namespace qt {

namespace {

// The standard error while a file in memory stands in for it, or -1.
int standardError = -1;

// Every signal that ends the process unless it is handled, and what it was set to do before the hold.
constexpr std::array endingSignals{SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                   SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                                   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
std::array<struct sigaction, endingSignals.size()> before{};

// Copies what was held to the standard error and puts that back; only calls that a signal handler may make.
void writeBack() {
    const int saved = std::exchange(standardError, -1);
    if (saved < 0)
        return;
    std::array<char, 4096> buffer{};
    off_t offset = 0;
    for (ssize_t read = 0; (read = pread(STDERR_FILENO, buffer.data(), buffer.size(), offset)) > 0;
         offset += read) {
        for (ssize_t done = 0, written = 0; done < read; done += written) {
            written = write(saved, buffer.data() + done, static_cast<size_t>(read - done));
            if (written <= 0)
                break;
        }
    }
    dup2(saved, STDERR_FILENO);
    close(saved);
}

void putSignalsBack() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i)
        sigaction(endingSignals[i], &before[i], nullptr);
}

// The process ends by a signal: what was held goes out first, then the signal does what it did before.
void writeBackAndEnd(int signal) {
    writeBack();
    putSignalsBack();
    std::raise(signal);
}

// A closed standard descriptor would be taken by the next file opened, the memory file or the display's
// socket, which the program would then write its messages to or close; /dev/null stands in for it.
void openStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) < 0 && errno == EBADF &&
            open("/dev/null", O_RDWR) != descriptor) // NOLINT(cppcoreguidelines-pro-type-vararg)
            std::_Exit(2);
    }
}

} // namespace

void holdStandardError() {
    openStandardDescriptors();
    if (standardError >= 0)
        return;
    const int file = memfd_create("hexconv standard error", MFD_CLOEXEC);
    if (file < 0)
        return;
    standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0); // NOLINT(cppcoreguidelines-pro-type-vararg)
    dup2(file, STDERR_FILENO);
    close(file);
    // exit() from Qt or a library while the standard error is held writes it back as well.
    [[maybe_unused]] static const bool atExit = std::atexit(writeBack) == 0;
    struct sigaction handler = {};
    handler.sa_handler = writeBackAndEnd;
    handler.sa_flags = SA_NODEFER; // so that the signal raised again in the handler takes effect at once
    sigemptyset(&handler.sa_mask);
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        sigaction(endingSignals[i], nullptr, &before[i]);
        // A signal the process was started to ignore (nohup) stays ignored.
        if (before[i].sa_handler != SIG_IGN) // NOLINT(cppcoreguidelines-pro-type-union-access)
            sigaction(endingSignals[i], &handler, nullptr);
    }
}

qint64 heldSize() {
    struct stat file = {};
    return standardError >= 0 && fstat(STDERR_FILENO, &file) == 0 ? file.st_size : 0;
}

QByteArray held(qint64 from, qint64 to) {
    QByteArray text(to - from, '\0');
    const ssize_t read =
        standardError >= 0 ? pread(STDERR_FILENO, text.data(), static_cast<size_t>(text.size()), from) : 0;
    text.truncate(read > 0 ? read : 0);
    return text;
}

void releaseStandardError() {
    if (standardError < 0)
        return;
    writeBack();
    putSignalsBack();
}

void endWithLine(const QString& line) {
    const QByteArray text = "hexconv: " + line.toUtf8() + '\n';
    [[maybe_unused]] const ssize_t written = write(standardError >= 0 ? standardError : STDERR_FILENO,
                                                   text.constData(), static_cast<size_t>(text.size()));
    std::_Exit(2);
}

} // namespace qt
