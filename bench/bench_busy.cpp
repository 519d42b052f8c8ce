// A stand-in for the work a user leaves running: spins on one processor for
// SECONDS (default 10) and prints how many rounds of fixed work it did.
// bench_yield.sh runs it beside the saver and alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const auto end = std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(seconds));
    volatile unsigned sink = 0;
    unsigned long long rounds = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (unsigned i = 0; i < 100000; ++i)
            sink = sink + i;
        ++rounds;
    }
    std::printf("%llu\n", rounds);
    return 0;
}
