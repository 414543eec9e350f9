// The matrix's child runner must tell a crash, a hang and a normal end apart, and keep
// what the child wrote.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/reliability/child_process.h"

namespace {

using reliability::ChildResult;
using reliability::RunChild;

// The streams are compared exactly, so output mixed between the two pipes or lost at the child's
// end would fail.
TEST(ChildProcess, KeepsBothStreamsAndTheExitCode) {
  const ChildResult result = RunChild({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, "/", std::chrono::seconds(20));
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.output, "out\n");
  EXPECT_EQ(result.errors, "err\n");
  EXPECT_EQ(reliability::Describe(result), "exit code 3");
}

TEST(ChildProcess, RunsInTheGivenFolder) {
  const ChildResult result = RunChild({"/bin/sh", "-c", "pwd"}, "/tmp", std::chrono::seconds(20));
  EXPECT_EQ(result.output, "/tmp\n");
}

TEST(ChildProcess, ReportsTheSignalThatEndedIt) {
  // $$ is the shell's own process id, so the child itself dies of the signal and waitpid reports
  // it, not an exit status made from it.
  const ChildResult result = RunChild({"/bin/sh", "-c", "kill -SEGV $$"}, "/", std::chrono::seconds(20));
  EXPECT_FALSE(result.exited);
  EXPECT_EQ(result.signal, SIGSEGV);
}

TEST(ChildProcess, KillsAHangAtTheLimit) {
  // exec puts sleep in the shell's place, so the kill hits the sleeping process and leaves no
  // orphan behind. The 10 s bound leaves room for a slow machine yet is far below the 60 s sleep.
  const ChildResult result = RunChild({"/bin/sh", "-c", "exec sleep 60"}, "/", std::chrono::seconds(1));
  EXPECT_TRUE(result.timedOut);
  EXPECT_FALSE(result.exited);
  EXPECT_LT(result.seconds, 10.0);
}

TEST(ChildProcess, KillsAHangThatClosedItsStreams) {
  // With both streams closed the polling ends at once, so here the limit is enforced by the loop
  // around waitpid.
  const ChildResult result =
      RunChild({"/bin/sh", "-c", "exec sleep 60 >&- 2>&-"}, "/", std::chrono::seconds(1));
  EXPECT_TRUE(result.timedOut);
  EXPECT_LT(result.seconds, 10.0);
}

// execv fails after the fork, so the caller sees a child that exited with 127; the message in
// errors is what tells it from a program returning 127 itself.
TEST(ChildProcess, AMissingProgramIsNotANormalEnd) {
  const ChildResult result = RunChild({"/no/such/program"}, "/", std::chrono::seconds(20));
  EXPECT_EQ(result.exitCode, 127);
  EXPECT_NE(result.errors.find("cannot run"), std::string::npos);
}

TEST(ChildProcess, FindsSanitizerReports) {
  EXPECT_TRUE(reliability::HasSanitizerReport("==1==ERROR: AddressSanitizer: heap-buffer-overflow"));
  EXPECT_TRUE(reliability::HasSanitizerReport("a.cpp:3:5: runtime error: signed integer overflow"));
  EXPECT_TRUE(reliability::HasSanitizerReport("==2==ERROR: LeakSanitizer: detected memory leaks"));
  // Ordinary messages on standard error must not count as a report.
  EXPECT_FALSE(reliability::HasSanitizerReport("scenotron: no sound device (Audio target not available); the disk plays silent\n"));
}

}  // namespace
