#include "testing/Motores.h"

#include "testing/TestSupport.h"

namespace kovra::testing {

std::vector<db::Backend> motores() { return {db::Backend::Sqlite, db::Backend::Postgres}; }

std::string nombreMotor(const ::testing::TestParamInfo<db::Backend>& info)
{
    return info.param == db::Backend::Sqlite ? "Sqlite" : "Postgres";
}

bool motorDisponible(db::Backend motor) { return motor == db::Backend::Sqlite || postgresTestServer().has_value(); }

} // namespace kovra::testing
