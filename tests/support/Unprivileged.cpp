/*
 * Runs the action in a forked child and returns the string it produced, sent back over a pipe.
 * When the child runs as root, it drops its supplementary groups and switches its group and user
 * to kNobody before calling the action. The parent reads until end of file, reaps the child, and
 * throws unless the child exited with code 0.
 */
#include "Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace tbdm::test {

std::string RunAsUnprivilegedUser(const std::function<std::string()>& action)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeFds[0]);
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            // Groups are dropped and setgid runs before setuid, because once setuid leaves root
            // the process can no longer change its groups; any failure exits with code 3.
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(3);
        }
        const std::string result = action();
        const ssize_t written = write(pipeFds[1], result.data(), result.size());
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 4);
    }
    close(pipeFds[1]);
    std::string result;
    char buffer[4096];
    ssize_t got;
    // End of file comes only once every write end is closed, which is why the parent closed its
    // own copy above; the child's copy closes when the child exits.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unprivileged child failed");
    return result;
}

} // namespace tbdm::test
