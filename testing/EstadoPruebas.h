#pragma once
// The check every shared test main installs: a test must leave the process
// state (platform/os/ProcessState.h: the session, the installation, the open
// company and year, the hook tables, the current user interaction, the
// registries and caches) as it found it. A test that leaves a part changed
// fails, with every changed field named; the state is then put back so that
// the next test starts clean whatever the order.
#include "platform/os/ProcessState.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kovra::testing {

// The parts that objects of a test put back themselves when they go (the
// scripted user, the error recorder): a fixture's snapshot
// leaves them out, so that it never puts back one of them that is gone.
inline const std::vector<std::string> kPartesConDueno = {"os::interaction", "ModSQL::errorReporter"};

// The whole process state but kPartesConDueno, put back when the object goes:
// the first member of an installation fixture.
class EstadoGuardado : public os::ScopedState {
public:
    EstadoGuardado() : os::ScopedState(os::StateSnapshot::takeAllBut(kPartesConDueno)) {}
};

// The failure text for a test that started at `antes`: empty when nothing
// changed.
std::string estadoCambiado(const os::StateSnapshot& antes);

class ComprobacionEstado : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    std::optional<os::StateSnapshot> antes_;
};

// Appends the check to GoogleTest's listeners (after InitGoogleTest).
void instalaComprobacionEstado();

} // namespace kovra::testing
