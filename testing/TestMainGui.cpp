// Test main for libraries with windows: a real QApplication on the offscreen
// platform, and the modal runner in scripted mode so that every modal window
// is answered by the test that expects it and no nested event loop runs;
// every test must leave the process state as it found it (EstadoPruebas.h).
#include "platform/ui/ModalRunner.h"
#include "testing/EstadoPruebas.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class ModalScriptCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { kovra::ui::ModalRunner::resetScripts(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        auto left = kovra::ui::ModalRunner::pendingScripts();
        if (!left.empty()) {
            std::string names;
            for (const auto& n : left) names += " " + n.toStdString();
            ADD_FAILURE() << "modal windows the test expected but that never opened:" << names;
        }
        kovra::ui::ModalRunner::resetScripts();
    }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    kovra::ui::ModalRunner::setScripted(true);
    kovra::ui::ModalRunner::setUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalScriptCheck);
    kovra::testing::instalaComprobacionEstado();
    return RUN_ALL_TESTS();
}
