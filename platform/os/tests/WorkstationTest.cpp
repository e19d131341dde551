#include "platform/os/Workstation.h"

#include <gtest/gtest.h>

using namespace kovra::os;

TEST(Workstation, SuffixKeepsUpperCaseLettersAndDigits)
{
    struct Case {
        const char* computer;
        const char* suffix;
    } cases[] = {
        {"pc-07.b", "PC07B"}, {"CONTA_2", "CONTA2"}, {"Año 3", "AO3"}, {"", ""}, {"---", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(workstationSuffix(c.computer), c.suffix) << c.computer;
}

TEST(Workstation, ThisComputerAndUserHaveNames)
{
    std::string computer = computerName();
    EXPECT_FALSE(computer.empty());
    EXPECT_EQ(computer.find('.'), std::string::npos) << computer;
    EXPECT_EQ(workstationSuffix(), workstationSuffix(computer));
    EXPECT_FALSE(userName().empty());
}
