#pragma once
// Runs a step as an ordinary user, for what permissions decide only for
// users other than root: in a child process that drops to uid and gid 65534.
// Only root can do that; the files the step needs must be open to that user.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace vellumo {

inline constexpr uid_t kOrdinaryUser = 65534;

// The step's result (0 to 255), or -1 when the child could not become that
// user or did not end normally.
inline int RunAsOrdinaryUser(const std::function<int()>& step) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0) ::_exit(255);
        ::_exit(step());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace vellumo
