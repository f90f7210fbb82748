// Writes a generated database: gen_database PATH [COUNT] [SEED]
#include <cstdio>
#include <cstdlib>

#include "GenerateDatabase.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH [COUNT] [SEED]\n", argv[0]);
        // Bad arguments exit with 2 and a failed generation with 1, so a calling script can tell
        // them apart.
        return 2;
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : vellumo::kMaxRecords;
    const unsigned seed = argc > 3 ? unsigned(std::atoi(argv[3])) : 1u;
    // Checked before anything is written, so a refused COUNT leaves PATH untouched. Zero is
    // accepted.
    if (count < 0 || count > vellumo::kMaxRecords) {
        std::fprintf(stderr, "COUNT must lie between 0 and %d\n", vellumo::kMaxRecords);
        return 2;
    }
    if (!vellumo::GenerateDatabaseFile(argv[1], count, seed)) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
