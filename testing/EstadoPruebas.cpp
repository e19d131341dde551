#include "testing/EstadoPruebas.h"

namespace kovra::testing {

std::string estadoCambiado(const os::StateSnapshot& antes)
{
    const auto cambios = antes.differences();
    if (cambios.empty()) return {};
    std::string r = "the test left the process state changed (put it back: os::ScopedState, or the "
                    "installation fixture of testing/):";
    for (const auto& c : cambios) r += "\n  " + c;
    return r;
}

void ComprobacionEstado::OnTestStart(const ::testing::TestInfo&) { antes_ = os::StateSnapshot::take(); }

void ComprobacionEstado::OnTestEnd(const ::testing::TestInfo&)
{
    if (!antes_) return;
    if (const std::string fallo = estadoCambiado(*antes_); !fallo.empty()) {
        ADD_FAILURE() << fallo;
        antes_->restore();
    }
    antes_.reset();
}

void instalaComprobacionEstado()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ComprobacionEstado);
}

} // namespace kovra::testing
