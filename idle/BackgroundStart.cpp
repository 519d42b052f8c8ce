#include "idle/BackgroundStart.h"

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's end of the pipe to the process that waits for it.
int readyEnd = -1;

} // namespace

int BackgroundStart::fork()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return -1;
    }
    if (child == 0) {
        ::close(ends[0]);
        readyEnd = ends[1];
        // Out of the starter's session and terminal, whose end (a closed
        // terminal's SIGHUP) is not the instance's, and out of its folder,
        // which the instance would otherwise keep from being unmounted.
        ::setsid();
        if (::chdir("/") != 0) {
            // The folder it was started in serves as well.
        }
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::close(null);
        }
        return -1;
    }
    ::close(ends[1]);
    char byte = 0;
    ssize_t got;
    do {
        got = ::read(ends[0], &byte, 1);
    } while (got < 0 && errno == EINTR);
    ::close(ends[0]);
    if (got == 1)
        return 0;
    // The child ended (or closed the pipe some other way) before it ran.
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != child)
        return 1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

void BackgroundStart::running()
{
    if (readyEnd < 0)
        return;
    // The waiting process may have been killed: a write to the pipe then
    // must not end the instance with SIGPIPE. The saver inherits the
    // disposition, so it is put back.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    sigaction(SIGPIPE, &ignore, &before);
    const char byte = 1;
    ssize_t written;
    do {
        written = ::write(readyEnd, &byte, 1);
    } while (written < 0 && errno == EINTR);
    sigaction(SIGPIPE, &before, nullptr);
    ::close(readyEnd);
    readyEnd = -1;
}
