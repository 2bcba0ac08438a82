#include "tests/cli/run_tarq.h"

#include <gtest/gtest.h>

namespace tarq::cli::testing {
namespace {

TEST(TarqOptions, HelpAndVersionSucceed) {
    TarqResult help = RunTarq({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("tarq"), std::string::npos);

    TarqResult version = RunTarq({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("tarq ", 0), 0u) << version.out;
}

TEST(TarqOptions, UnknownOrMissingSubcommandIsAUsageError) {
    EXPECT_EQ(RunTarq({}).exitStatus, 2);
    EXPECT_EQ(RunTarq({"no-such-command"}).exitStatus, 2);
}

} // namespace
} // namespace tarq::cli::testing
