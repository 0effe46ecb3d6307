#include "modules/cut/isolated.h"
#include "modules/cut/mip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace tolvara::modules::cut;

namespace {

Clock In(double seconds, const std::atomic<bool>* cancel = nullptr) {
    return Clock(Clock::Steady::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000)), cancel);
}

#if defined(__SANITIZE_THREAD__)
constexpr bool kForks = false;  // the work runs in the caller's thread
#else
constexpr bool kForks = true;
#endif

}  // namespace

TEST(Isolated, AnAbortEndsTheChildNotTheProgram) {
    if (!kForks) GTEST_SKIP() << "no child under ThreadSanitizer";
    const Isolated fine = RunIsolated([] { return std::string("answer\0with nul", 15); }, In(5));
    ASSERT_TRUE(fine.output);
    EXPECT_EQ(*fine.output, std::string("answer\0with nul", 15));
    EXPECT_TRUE(fine.failure.empty());

    const Isolated aborted = RunIsolated(
        []() -> std::string {
            std::fputs("x.cpp:1: f(): Assertion `0' failed.\n", stderr);
            std::abort();
        },
        In(5));
    EXPECT_FALSE(aborted.output);
    EXPECT_EQ(aborted.failure, "SIGABRT：x.cpp:1: f(): Assertion `0' failed.");

    // Cancelled: the child is killed at once, and nothing is wrong.
    std::atomic<bool> cancel{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel = true;
    });
    const Isolated stopped = RunIsolated(
        [] {
            std::this_thread::sleep_for(std::chrono::seconds(30));
            return std::string("late");
        },
        In(60, &cancel));
    stopper.join();
    EXPECT_FALSE(stopped.output);
    EXPECT_TRUE(stopped.failure.empty());
}

// The integer programme that stopped the program: two rows, two columns, a cutoff a
// hair below the relaxation's optimum 5c. Every cutoff near it gives an answer.
TEST(Mip, ACutoffAtTheRelaxationsOptimumIsAnsweredNotAborted) {
    const double c = 0.6545456611570248, z = 5 * c;
    Mip mip;
    mip.rowLower = {1, 20};
    mip.rowUpper = {1e300, 1e300};
    mip.columns = {{{0, 1}, {1, 4}}, {{1, 4}}};
    mip.colLower = {0, 0};
    mip.colUpper = {5, 5};
    mip.cost = {c, c};
    struct Case {
        double cutoff;
        bool solution;  // one at z can be below the cutoff given, or within the margin
    };
    for (const Case& k : {Case{z - 1e-9, true}, Case{z - 1e-7, true}, Case{z, true}, Case{z + 1e-9, true},
                          Case{z + 1, true}, Case{z - 1e-3, false}, Case{1, false}}) {
        SCOPED_TRACE(k.cutoff);
        mip.cutoff = k.cutoff;
        const MipResult r = SolveMip(mip, In(5));
        EXPECT_TRUE(r.failure.empty()) << r.failure;
        EXPECT_TRUE(r.finished);
        ASSERT_EQ(!r.x.empty(), k.solution);
        if (k.solution) {
            EXPECT_NEAR(r.x[0] + r.x[1], 5, 1e-9);
        }
    }
}

TEST(SilencedOutput, TheLibrariesLinesGoNowhereAndTheProgramsStay) {
    char name[] = "/tmp/tolvara-stdout-XXXXXX";
    const int file = ::mkstemp(name);
    ASSERT_GE(file, 0);
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(file, STDOUT_FILENO);
    std::printf("before ");
    {
        const SilencedOutput quiet;
        {
            const SilencedOutput nested;
            std::printf("326 slacks added\n");
        }
        std::printf("still quiet\n");
    }
    std::printf("after\n");
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(name);
    std::stringstream said;
    said << in.rdbuf();
    ::unlink(name);
    EXPECT_EQ(said.str(), "before after\n");
}
