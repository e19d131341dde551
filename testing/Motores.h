#pragma once
// The one parametrisation of database tests by backend: a suite whose fixture
// derives from PruebaMotores runs each test on SQLite and on PostgreSQL, the
// PostgreSQL cases skipping when KOVRA_TEST_PG names no server (both are
// always listed, so the list ctest keeps is the same with or without one).
//
//   class MiPrueba : public kovra::testing::PruebaMotores { ... };
//   TEST_P(MiPrueba, Algo) { ... GetParam() ... }
//   KOVRA_MOTORES(MiPrueba);
//
// A fixture that extends SetUp() calls PruebaMotores::SetUp() first and
// returns when IsSkipped().
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovra::testing {

std::vector<db::Backend> motores();
std::string nombreMotor(const ::testing::TestParamInfo<db::Backend>& info);
// SQLite always; PostgreSQL when KOVRA_TEST_PG is set.
bool motorDisponible(db::Backend motor);

class PruebaMotores : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override
    {
        if (!motorDisponible(GetParam())) GTEST_SKIP() << "KOVRA_TEST_PG is not set";
    }
    db::Backend motor() const { return GetParam(); }
};

} // namespace kovra::testing

#define KOVRA_MOTORES(Suite)                                                                                \
    INSTANTIATE_TEST_SUITE_P(Motores, Suite, ::testing::ValuesIn(::kovra::testing::motores()),               \
                             ::kovra::testing::nombreMotor)
