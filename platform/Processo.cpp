#include "Processo.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace qv {

bool ProtegeProcesso() {
    bool ok = true;
    // The zero limit comes first: it holds for the children too, which the
    // dumpable flag does not once they exec another program.
    const rlimit nenhum{0, 0};
    if (setrlimit(RLIMIT_CORE, &nenhum) != 0) {
        std::fprintf(stderr,
                     "Warning: core dumps could not be turned off (setrlimit: %s): a crash "
                     "could write the passwords this program holds to disk.\n",
                     std::strerror(errno));
        ok = false;
    }
    if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        std::fprintf(stderr,
                     "Warning: the process could not be made non-dumpable (prctl: %s); its "
                     "memory, passwords included, stays readable to a debugger of the same "
                     "user.\n",
                     std::strerror(errno));
        ok = false;
    }
    return ok;
}

} // namespace qv
