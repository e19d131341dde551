// Test main for plain libraries; every test must leave the process state as
// it found it (EstadoPruebas.h).
#include "testing/EstadoPruebas.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    kovra::testing::instalaComprobacionEstado();
    return RUN_ALL_TESTS();
}
